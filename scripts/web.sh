#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the browser libraries once (scripts/web-deps.sh),
# builds the game for the browser into build-web/ (or $TILEWISE_WEB_BUILD_DIR) and serves it on localhost,
# printing the address. Options: --no-serve (build only), --host ADDRESS (0.0.0.0: reachable from a phone on
# the same network), --port PORT (8080).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1 host=127.0.0.1 port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --no-serve) serve=0 ;;
    --host) host=$2; shift ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/apt-need.sh tilewise-web emscripten cmake ninja-build python3 python3-pil
prefix=$(bash scripts/web-deps.sh | tail -n1)
build=${TILEWISE_WEB_BUILD_DIR:-build-web}
# Debian's emscripten needs its own acorn for optimised builds.
export NODE_PATH=/usr/share/nodejs
args=()
if command -v ccache >/dev/null 2>&1; then args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTILEWISE_WEB_DEPS="$prefix" \
  -DTILEWISE_TESTS=OFF -DTILEWISE_BENCH=OFF -DTILEWISE_TOOLS=OFF "${args[@]}" >/dev/null
cmake --build "$build" -j "${TILEWISE_JOBS:-$(nproc)}"
if [ "$serve" = 1 ]; then
  exec /usr/bin/python3 scripts/web-serve.py "$build/web" --host "$host" --port "$port"
fi
