#!/usr/bin/env bash
# Usage: scripts/soak-kill.sh [--runs N] [--seed S] [--binary PATH]
# Kills the game with SIGKILL at random moments while it plays, spends coins, claims daily rewards and saves
# games, then checks the preferences and the saved game after each kill (tests/soak/kill_soak.py; 1,000 runs
# by default, about forty minutes), then a full and a read-only data folder (tests/soak/disk_soak.py, as root
# on a tmpfs). Builds build/ first unless --binary is given. The binary is copied
# aside, so a rebuild during the soak does not change the game under test.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ -z "$binary" ]; then
  bash scripts/build.sh >/dev/null
  binary=${TILEWISE_BUILD_DIR:-build}/tilewise
fi
snapshot=$(mktemp -d)
trap 'rm -rf "$snapshot"' EXIT
cp "$binary" "$snapshot/tilewise"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
python3 tests/soak/kill_soak.py --binary "$snapshot/tilewise" "${args[@]}"
# Then a full and a read-only data folder on a small tmpfs (skipped with a note when it cannot be mounted).
python3 tests/soak/disk_soak.py --binary "$snapshot/tilewise"
