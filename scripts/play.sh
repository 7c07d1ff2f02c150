#!/usr/bin/env bash
# Installs what is missing, builds and starts the game; arguments go to the game (--help lists them and the
# categories). The command ends when the game's window closes.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "play: $*" >&2; }

headless=0
for a in "$@"; do
  case $a in --automate|--screenshot|--help|-h|--version) headless=1 ;; esac
done

say "checking the Debian packages the game needs"
bash scripts/deps.sh
say "building the game into build/ (the first build takes a few minutes, later ones seconds)"
TILEWISE_TESTS=OFF bash scripts/build.sh -DTILEWISE_TESTS=OFF -DTILEWISE_BENCH=OFF -DTILEWISE_TOOLS=OFF
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  say "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): run this in a desktop session, or headless:"
  say "  build/tilewise --screenshot shot.png    (a picture of the first screen)"
  say "  build/tilewise --automate               (JSON commands on stdin, see docs/automation.md)"
  exit 1
fi
[ $headless -eq 0 ] && say "starting the game; this command ends when its window closes"
exec ./build/tilewise "$@"
