#!/usr/bin/env bash
# Installs what the art generator needs: Debian's Python imaging stack, the SVG
# renderer, CJK fonts for the mahjong glyphs, the game font and PNG tools; then
# the emoji graphics from npm (pinned by package-lock.json).
set -euo pipefail
cd "$(dirname "$0")"
PKGS=(python3 python3-pil python3-numpy python3-fonttools librsvg2-bin fonts-noto-cjk fonts-quicksand fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some machines ship npm inside their nodejs build; only ask Debian when absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO=sudo
    else
      echo "tools/art: these Debian packages are missing: ${missing[*]}" >&2
      echo "tools/art: run as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  else SUDO=""; fi
  echo "tools/art: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
want=$(sed -n 's/.*"@twemoji\/svg": "\(.*\)".*/\1/p' package.json | head -1)
have=$(sed -n 's/.*"version": "\(.*\)".*/\1/p' node_modules/@twemoji/svg/package.json 2>/dev/null | head -1 || true)
if [ "$want" != "$have" ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
