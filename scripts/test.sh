#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the Release build (unit tests,
# the real window under Xvfb, each benchmark built and run once), then the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the threading tests under ThreadSanitizer, then
# every fuzz target for a minute (BOMBO_FUZZ_SECONDS to change it). Any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

# Runs ctest in a build tree and keeps its result line for the closing summary.
run_ctest() {
    local tree=$1
    shift
    (cd "$tree" && "$@" ctest --output-on-failure -j"$jobs" --no-tests=ignore) | tee -a "$summary"
}

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
run_ctest build env

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOMBO_SANITIZE=address,undefined \
    -DBOMBO_BUILD_APP=OFF -DBOMBO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
run_ctest build-asan env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOMBO_SANITIZE=thread \
    -DBOMBO_BUILD_APP=OFF -DBOMBO_BUILD_BENCH=OFF "-DBOMBO_TEST_AREAS=concurrency;extras" >/dev/null
cmake --build build-tsan -j"$jobs"
run_ctest build-tsan env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

echo "== Fuzzing the doors for outside data"
fuzz_status=0
bash scripts/fuzz.sh "${BOMBO_FUZZ_SECONDS:-60}" || fuzz_status=$?

# One closing line over the three test runs, and the fuzzing.
awk '/tests passed, [0-9]+ tests failed out of/ { total += $NF; failed += $4 }
     END { printf "total: %d passed, %d failed\n", total - failed, failed }' "$summary"
if ((fuzz_status != 0)); then
    echo "fuzzing: FAILED"
    exit 1
fi
echo "fuzzing: no finding"
