#!/usr/bin/env bash
# Regenerates every clip under assets/Audio/ and the catalogue assets/AudioData.json, then checks
# the encoded files (levels, clipping, silent edges, loop seams). Byte-identical on every run.
#   bash tools/sound/build.sh [--assets DIR] [--png DIR]   (--png: waveform/spectrogram pictures)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="$here/../../assets"
png=()
while [ $# -gt 0 ]; do
  case "$1" in
    --assets) assets="$2"; shift 2 ;;
    --png) png=(--png "$2"); shift 2 ;;
    *) echo "usage: $0 [--assets DIR] [--png DIR]" >&2; exit 2 ;;
  esac
done
bash "$here/deps.sh"
export PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 "$here/make_sounds.py" --assets "$assets"
/usr/bin/python3 "$here/check_sounds.py" --assets "$assets" "${png[@]}"
