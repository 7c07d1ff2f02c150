#!/usr/bin/env bash
# Usage: scripts/test-threads.sh [ctest -R pattern]
# Builds the game and its tests with ThreadSanitizer in build-tsan/ (or $TILEWISE_TSAN_BUILD_DIR) and runs the
# tests of the parts that run threads: the sound (the mixer, the audio device's thread, the decoding thread,
# and the game binary recorded through SDL's disk driver), the background file writer and the analytics
# service. Fails on any data race or other ThreadSanitizer report (each test's output is kept in
# <build>/Testing/Temporary/LastTest.log).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TILEWISE_TSAN_BUILD_DIR:-build-tsan}
pattern=${1:-'^(AudioMixer|AudioBackend|AudioProvider|RecordedMix|AnalyticsFile|FeedbackFile|FirebaseFixture)\.'}
TILEWISE_BUILD_DIR=$build TILEWISE_BUILD_TYPE=RelWithDebInfo bash scripts/build.sh -DTILEWISE_TSAN=ON \
  -DTILEWISE_TESTS=ON -DTILEWISE_BENCH=OFF -DTILEWISE_TOOLS=OFF >/dev/null
# A report fails the test that made it, the game binary's too (it runs under the same options).
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1}
status=0
ctest --test-dir "$build" -R "$pattern" --output-on-failure -j "${TILEWISE_JOBS:-4}" --timeout 1200 || status=$?
log=$build/Testing/Temporary/LastTest.log
if grep -q "WARNING: ThreadSanitizer" "$log"; then
  echo "ThreadSanitizer findings (from $log):"
  grep -A40 "WARNING: ThreadSanitizer" "$log" | head -120
  exit 1
fi
[ "$status" -eq 0 ] && echo "no ThreadSanitizer finding"
exit "$status"
