#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is missing.
set -euo pipefail
PKGS=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      libsqlite3-dev nlohmann-json3-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO=sudo
  else
    echo "tilewise: these Debian packages are missing: ${missing[*]}" >&2
    echo "tilewise: install them as root:  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else SUDO=""; fi
echo "tilewise: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
