#!/usr/bin/env bash
# Usage: check.sh desktop FILE | appstream FILE | release FILE VERSION | manual FILE
# The checks of the files in data/ that ctest runs: the desktop entry with desktop-file-validate, the
# AppStream metadata with appstreamcli, the manual page with groff's warnings, and that the metadata's
# newest release is the project's version. A validator that is not installed skips its check (exit 77);
# scripts/package-deps.sh installs them.
set -euo pipefail
mode=$1 file=$2

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIPPED: $1 is not installed (Debian package $2; see scripts/package-deps.sh)"
    exit 77
  fi
}

case "$mode" in
  desktop)
    need desktop-file-validate desktop-file-utils
    # It exits non-zero on errors and prints warnings and hints; both fail the check.
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    ;;
  appstream)
    need appstreamcli appstream
    appstreamcli validate --no-net --explain "$file"
    ;;
  release)
    version=$3
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$file" | head -n 1)
    if [ "$newest" != "$version" ]; then
      echo "$file: the newest release is '$newest', the project's version is '$version': add a <release>"
      exit 1
    fi
    ;;
  manual)
    need groff groff-base
    out=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$file" 2>&1)
    [ -z "$out" ] || { echo "$out"; exit 1; }
    ;;
  *)
    echo "usage: check.sh desktop|appstream|release|manual FILE [VERSION]" >&2
    exit 2
    ;;
esac
echo "$mode: $file is valid"
