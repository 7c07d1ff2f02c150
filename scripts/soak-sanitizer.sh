#!/usr/bin/env bash
# Usage: scripts/soak-sanitizer.sh [--levels N] [--seed S]
# Builds the game with ASan and UBSan in build-asan/ (or $TILEWISE_SANITIZE_BUILD_DIR), and the soak bot
# (tests/soak/SanitizerSoak.cpp) normally in build/ (or $TILEWISE_BUILD_DIR); the bot plays 1,000 levels in
# one game process with random taps, keys, resizes, level switches in the middle of a load and undos, and
# prints the game's resident memory every 50 levels. Fails on any sanitizer report (the game's standard error
# is kept in <sanitizer build>/soak-sanitizer.log), a leak at exit, or when the bot cannot go on.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TILEWISE_SANITIZE_BUILD_DIR:-build-asan}
TILEWISE_BUILD_DIR=$build bash scripts/build.sh -DTILEWISE_SANITIZE=ON -DTILEWISE_TESTS=ON >/dev/null
# The bot plans with the solver, which would crawl under the sanitizers: it comes from the normal build.
bot_build=${TILEWISE_BUILD_DIR:-build}
TILEWISE_BUILD_DIR=$bot_build bash scripts/build.sh -DTILEWISE_TESTS=ON >/dev/null
log=$build/soak-sanitizer.log
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Reports end the game at once; leaks are checked as it quits.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
status=0
"$bot_build/soak_sanitizer" --binary "$build/tilewise" "$@" 2>"$log" || status=$?
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"; then
  echo "sanitizer findings (from $log):"
  grep -E -A30 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" | head -80
  exit 1
fi
[ "$status" -eq 0 ] && echo "no sanitizer finding"
exit "$status"
