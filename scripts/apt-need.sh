#!/usr/bin/env bash
# Usage: apt-need.sh TAG PACKAGE...   Installs the Debian packages of the list that are missing.
# Not root and no passwordless sudo: prints the packages and the command to run, and fails.
set -euo pipefail
tag=$1; shift
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO=sudo
  else
    echo "$tag: these Debian packages are missing: ${missing[*]}" >&2
    echo "$tag: install them as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else SUDO=""; fi
echo "$tag: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
