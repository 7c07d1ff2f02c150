#!/usr/bin/env bash
# Rebuilds every generated asset from fixed seeds: levels and solutions, art (faces, tiles, backgrounds,
# symbols, interface images) and sounds. Running it twice gives byte-identical files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash tools/art/deps.sh
bash tools/sound/deps.sh
TILEWISE_BUILD_DIR=${TILEWISE_BUILD_DIR:-build} bash scripts/build.sh -DTILEWISE_TOOLS=ON
"${TILEWISE_BUILD_DIR:-build}/tw_levels" --out assets
bash tools/art/build.sh
bash tools/sound/build.sh
echo "tilewise: content regenerated under assets/"
