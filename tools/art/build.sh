#!/usr/bin/env bash
# Regenerates every art asset: tile bodies, the six face sets, backgrounds,
# category and level symbols, interface images, the application icon, the game
# font and the face store manifest. Output is byte-identical from run to run.
#   bash tools/art/build.sh            everything
#   bash tools/art/build.sh levels     only the level symbols (after layouts change)
set -euo pipefail
cd "$(dirname "$0")"
bash ./deps.sh
PY=/usr/bin/python3   # Debian's interpreter, which sees python3-pil
if [ "${1:-}" = "levels" ]; then
  exec "$PY" level_symbols.py
fi
"$PY" tiles.py
"$PY" mahjong.py
"$PY" emoji_faces.py
"$PY" check_faces.py --threshold 13 fruits viking animals mexico christmas >/dev/null || {
  "$PY" check_faces.py --threshold 13 fruits viking animals mexico christmas; exit 1; }
"$PY" manifest.py
"$PY" backgrounds.py
"$PY" symbols.py
"$PY" level_symbols.py >/dev/null
"$PY" ui.py
"$PY" icon.py
"$PY" fonts.py
echo "tools/art: assets regenerated"
