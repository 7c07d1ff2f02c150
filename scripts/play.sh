#!/usr/bin/env bash
# Installs what is missing, builds and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
TILEWISE_TESTS=OFF bash scripts/build.sh -DTILEWISE_TESTS=OFF -DTILEWISE_BENCH=OFF -DTILEWISE_TOOLS=OFF
exec ./build/tilewise "$@"
