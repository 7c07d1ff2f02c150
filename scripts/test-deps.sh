#!/usr/bin/env bash
# Installs what the test suite needs beyond the build (scripts/deps.sh): the validators of the desktop
# entry, the AppStream metadata and the manual page, so that their checks run instead of being skipped.
set -euo pipefail
exec bash "$(dirname "$0")/apt-need.sh" tilewise-tests desktop-file-utils appstream groff-base
