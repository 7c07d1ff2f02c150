#!/usr/bin/env bash
# Installs what the fuzz targets need beyond the normal build: clang and its libFuzzer and sanitizer runtimes.
set -euo pipefail
exec bash "$(dirname "$0")/apt-need.sh" tilewise-fuzz clang libclang-rt-14-dev
