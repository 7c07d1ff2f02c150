#!/usr/bin/env bash
# Usage: apt-need.sh TAG PACKAGE...   Installs the Debian packages of the list that are missing.
# Not root and no passwordless sudo: prints the packages and the command to run, and fails.
# A busy package manager (unattended upgrades after boot, another apt) is waited for, up to
# TILEWISE_APT_WAIT seconds (600 by default), instead of failing on its lock.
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
wait_limit=${TILEWISE_APT_WAIT:-600}

# Runs an apt-get command, waiting while another process holds the package manager's locks. apt's own
# lock timeout covers dpkg's lock; the loop also covers the package lists' lock that "update" takes.
apt_waiting() {
  local start=$SECONDS said=0 out rc
  while :; do
    rc=0
    out=$(DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout="$wait_limit" "$@" 2>&1) || rc=$?
    if [ $rc -eq 0 ]; then return 0; fi
    if ! grep -qE "Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock" <<<"$out" ||
       [ $((SECONDS - start)) -ge "$wait_limit" ]; then
      printf '%s\n' "$out" >&2
      return $rc
    fi
    if [ $said -eq 0 ]; then
      echo "$tag: the package manager is busy (another apt or dpkg is running); waiting for it, up to ${wait_limit} s" >&2
      said=1
    fi
    sleep 5
  done
}

echo "$tag: installing ${missing[*]}"
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
