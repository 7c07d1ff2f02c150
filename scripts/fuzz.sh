#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS]
# Builds the libFuzzer targets of tests/fuzz/ with clang, ASan and UBSan (in build-fuzz, or
# $TILEWISE_FUZZ_BUILD_DIR) and runs each for SECONDS (default 30) from its seed corpus, one after another.
# A crash, a leak, a sanitizer report or an input that hangs fails the run; the input that did it is kept in
# <build>/findings/<target>/ and the end of the fuzzer's log is printed. New inputs go to <build>/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${TILEWISE_FUZZ_BUILD_DIR:-build-fuzz}

bash scripts/deps.sh
bash scripts/fuzz-deps.sh

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTILEWISE_FUZZ=ON -DTILEWISE_SANITIZE=ON -DTILEWISE_TESTS=OFF -DTILEWISE_BENCH=OFF -DTILEWISE_TOOLS=OFF \
  "${launcher[@]}" >/dev/null
names=()
for f in tests/fuzz/*.cpp; do names+=("$(basename "$f" .cpp)"); done
cmake --build "$build" -j "$(nproc)" --target "${names[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
passed=0 failed=0
for name in "${names[@]}"; do
  corpus="$build/corpus/$name" findings="$build/findings/$name/" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
        -artifact_prefix="$findings")
  [ -f "tests/fuzz/$name.dict" ] && args+=(-dict="tests/fuzz/$name.dict")
  [ -f "tests/fuzz/$name.dict" ] || { [ -f tests/fuzz/json.dict ] && args+=(-dict=tests/fuzz/json.dict); }
  if "$build/fuzz_$name" "${args[@]}" "$corpus" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
    echo "fuzz $name: ok, $runs runs in ${seconds}s, coverage $cov edges"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED (input kept in $findings); the end of $log:"
    tail -n 40 "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
