#!/usr/bin/env bash
# A quick check of the browser toolchain (CI): installs Debian's emscripten when missing, builds the game's
# core (platform/base and the board rules, which need no SDL) with tests/web/core_smoke.cpp for the browser,
# and runs it under Node. The whole browser build and its real-browser test are scripts/test-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/apt-need.sh tilewise-web emscripten nlohmann-json3-dev
out=${TILEWISE_WEB_SMOKE_DIR:-build-web-smoke}
mkdir -p "$out/include"
# The JSON library's headers alone: the host's include folder must not reach the browser build.
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
export NODE_PATH=/usr/share/nodejs
srcs=(src/platform/base/*.cpp src/board/rules/*.cpp tests/web/core_smoke.cpp)
objs=()
pids=()
for s in "${srcs[@]}"; do
  o="$out/$(echo "${s%.cpp}" | tr / _).o"
  objs+=("$o")
  if [ ! -f "$o" ] || [ "$s" -nt "$o" ] || [ src/platform/base/Portable.h -nt "$o" ]; then
    em++ -std=c++20 -O1 -fexceptions -Wall -Wextra -Wpedantic -Werror -Wno-deprecated-experimental-coroutine \
      -Isrc -I"$out/include" -c "$s" -o "$o" &
    pids+=($!)
    # Two at a time: CI machines may have two cores.
    if [ ${#pids[@]} -ge "${TILEWISE_JOBS:-2}" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
em++ -fexceptions -O1 "${objs[@]}" -o "$out/core_smoke.js"
node --no-experimental-fetch "$out/core_smoke.js"
