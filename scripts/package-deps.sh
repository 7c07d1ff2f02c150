#!/usr/bin/env bash
# Installs what the Debian package needs beyond the normal build (scripts/deps.sh): dpkg-dev and file, with
# which cpack reads the package's dependencies off the binary, and the validators the test suite uses
# (scripts/test-deps.sh) for the desktop entry, the AppStream metadata and the manual page.
set -euo pipefail
bash "$(dirname "$0")/test-deps.sh"
exec bash "$(dirname "$0")/apt-need.sh" tilewise-package dpkg-dev file
