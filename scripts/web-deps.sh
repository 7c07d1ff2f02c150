#!/usr/bin/env bash
# Builds the libraries of the browser build once, from Debian's source packages, with Debian's emscripten:
# SDL2 (emscripten video, audio and the GLES2 renderer), freetype, SDL2_ttf, SDL2_image (its own stb_image,
# no libpng), SDL2_mixer (stb_vorbis), libogg and libvorbis (the game's own decoding) and SQLite
# (single-threaded). They go into $TILEWISE_WEB_DEPS (default: the user's cache folder,
# ${XDG_CACHE_HOME:-~/.cache}/tilewise/web-deps, outside any clone), in a folder named after their versions, so
# every clone, worktree and CI run of the same machine reuses them and a version change builds anew. Prints
# that folder last. With --check it only says (exit 0 or 1) whether that folder is complete, building nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1

[ "$check" = 1 ] || bash scripts/apt-need.sh tilewise-web emscripten dpkg-dev tcl cmake ninja-build nlohmann-json3-dev xz-utils

# The versions of Debian 12; the folder's name changes with any of them, with the compiler, or with the
# revision of this recipe (r1: raise it when the options below change).
versions="sdl2-2.26.5 freetype-2.12.1 ttf-2.20.1 image-2.6.3 mixer-2.6.2 ogg-1.3.5 vorbis-1.3.7 sqlite-3.40.1"
emver=$( (emcc --version 2>/dev/null || true) | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
key="emcc-${emver}-$(echo "$versions" | tr ' ' '_')-r1"
base=${TILEWISE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/tilewise/web-deps}
prefix=$base/$key
if [ "$check" = 1 ]; then
  [ -n "$emver" ] && [ -f "$prefix/.done" ]
  exit
fi
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi
# Two builds at once (a worktree and CI) would share the work folder: the second waits for the first and
# then finds its result.
mkdir -p "$base"
exec 9>"$base/$key.lock"
flock 9
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${TILEWISE_JOBS:-$(nproc)}
work=$base/work-$key
log=$base/build-$key.log
mkdir -p "$work" "$prefix"
: >"$log"
echo "web-deps: building the browser libraries into $prefix (log: $log)" >&2

# apt-get source needs a deb-src entry; one mirroring the configured Debian archive is added when none is.
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/tilewise-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/tilewise-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

# Unpacks a source package once; prints its folder.
fetch() {
  local pkg=$1 dir
  dir=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | head -n1)
  if [ -z "$dir" ]; then
    mkdir -p "$work/src"
    (cd "$work/src" && apt-get source -qq "$pkg" >>"$log" 2>&1)
    dir=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

# The libraries are found in the prefix only, never on the host.
cmake_web() {
  local src=$1 name=$2
  shift 2
  echo "web-deps: $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/build-$name" >>"$log" 2>&1
}

cmake_web "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

cmake_web "$(fetch freetype)" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_web "$(fetch libsdl2-ttf)" ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

cmake_web "$(fetch libsdl2-image)" image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

cmake_web "$(fetch libsdl2-mixer)" mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON

# libogg probes its integer types with CMake's type-size check, which cannot read emscripten's output: the
# sizes of wasm32 are given.
cmake_web "$(fetch libogg)" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF -DINT16_SIZE=2 -DUINT16_SIZE=2 \
  -DU_INT16_SIZE=2 -DINT32_SIZE=4 -DUINT32_SIZE=4 -DU_INT32_SIZE=4 -DINT64_SIZE=8 -DSHORT_SIZE=2 -DINT_SIZE=4 \
  -DLONG_SIZE=4 -DLONG_LONG_SIZE=8
cmake_web "$(fetch libvorbis)" vorbis -DBUILD_TESTING=OFF

# SQLite: the amalgamation is made natively (it needs tclsh), then compiled for the browser.
echo "web-deps: sqlite" >&2
sqlite_src=$(fetch sqlite3)
if [ ! -f "$work/build-sqlite/sqlite3.c" ]; then
  mkdir -p "$work/build-sqlite"
  (cd "$work/build-sqlite" && "$sqlite_src/configure" --disable-tcl >>"$log" 2>&1 &&
    make sqlite3.c >>"$log" 2>&1)
fi
(cd "$work/build-sqlite" &&
  emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$log" 2>&1 &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o)
cp "$work/build-sqlite/sqlite3.h" "$prefix/include/"

# The JSON library is header-only: the host's copy serves, without putting the host's include folder on the
# browser build's path.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

touch "$prefix/.done"
rm -rf "$work"
echo "$prefix"
