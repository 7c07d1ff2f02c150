#!/usr/bin/env bash
# Installs what the art generator needs: Debian's Python imaging stack, the SVG
# renderer, CJK fonts for the mahjong glyphs, the game font and PNG tools; then
# the emoji graphics from npm (pinned by package-lock.json).
set -euo pipefail
cd "$(dirname "$0")"
PKGS=(python3 python3-pil python3-numpy python3-fonttools librsvg2-bin fonts-noto-cjk fonts-quicksand fonts-dejavu-core)
extra=()
# Some machines ship npm inside their nodejs build; only ask Debian when absent.
command -v npm >/dev/null 2>&1 || extra+=(nodejs npm)
bash ../../scripts/apt-need.sh tools/art "${PKGS[@]}" "${extra[@]}"
want=$(sed -n 's/.*"@twemoji\/svg": "\(.*\)".*/\1/p' package.json | head -1)
have=$(sed -n 's/.*"version": "\(.*\)".*/\1/p' node_modules/@twemoji/svg/package.json 2>/dev/null | head -1 || true)
if [ "$want" != "$have" ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
