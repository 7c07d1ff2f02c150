#!/usr/bin/env bash
# Installs the Debian packages the sound generator needs: numpy for synthesis and loudness,
# vorbis-tools for oggenc (encoding) and oggdec (checks).
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/apt-need.sh" tools/sound python3 python3-numpy vorbis-tools
