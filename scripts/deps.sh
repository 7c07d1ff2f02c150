#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is missing. ICU is for the tests
# alone: they check our plural rules and number forms against it.
set -euo pipefail
exec bash "$(dirname "$0")/apt-need.sh" tilewise \
  build-essential cmake pkg-config ninja-build ccache \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev \
  libsqlite3-dev nlohmann-json3-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  libicu-dev python3-numpy vorbis-tools
