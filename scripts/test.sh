#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/test-deps.sh
bash scripts/build.sh -DTILEWISE_TESTS=ON -DTILEWISE_BENCH=ON -DTILEWISE_TOOLS=ON "$@"
cd "${TILEWISE_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" --timeout 600
