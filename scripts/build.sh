#!/usr/bin/env bash
# Configures and builds into build/ (or $TILEWISE_BUILD_DIR); extra arguments go to cmake.
# Uses Ninja and ccache when they are installed (scripts/deps.sh installs both).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TILEWISE_BUILD_DIR:-build}
JOBS=${TILEWISE_JOBS:-$(nproc)}
args=()
# A build folder keeps the generator it was made with; only a new one picks Ninja.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then args+=(-G Ninja); fi
if command -v ccache >/dev/null 2>&1; then args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${TILEWISE_BUILD_TYPE:-RelWithDebInfo} "${args[@]}" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
