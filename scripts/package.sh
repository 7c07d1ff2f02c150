#!/usr/bin/env bash
# Builds the Debian package tilewise_<version>_<arch>.deb from a release build without tests, in
# build-package/ (or $TILEWISE_PACKAGE_DIR), and prints the package's path as its last line.
# Extra arguments go to cmake; TILEWISE_WERROR=ON (as CI sets it) makes its warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/package-deps.sh
dir=${TILEWISE_PACKAGE_DIR:-build-package}
TILEWISE_BUILD_DIR=$dir TILEWISE_BUILD_TYPE=Release bash scripts/build.sh \
  -DTILEWISE_TESTS=OFF -DTILEWISE_BENCH=OFF -DTILEWISE_TOOLS=OFF -DTILEWISE_SANITIZE=OFF -DTILEWISE_WERROR=${TILEWISE_WERROR:-OFF} "$@" >&2
rm -f "$dir"/tilewise_*.deb
log="$dir/cpack.log"
if ! (cd "$dir" && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
deb=$(ls "$dir"/tilewise_*.deb)
echo "package: built $deb" >&2
realpath "$deb"
