#!/usr/bin/env bash
# Installs the Debian packages the sound generator needs: numpy for synthesis,
# vorbis-tools for oggenc (encoding) and ogginfo (checks).
set -euo pipefail
PKGS=(python3 python3-numpy vorbis-tools)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO=sudo
  else
    echo "tools/sound: these Debian packages are missing: ${missing[*]}" >&2
    echo "tools/sound: run as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else SUDO=""; fi
echo "tools/sound: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
