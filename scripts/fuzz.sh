#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/<name>_fuzzer.cpp) in build-fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs all of them at once for a bounded time, each on its seed corpus
# fuzz/corpus/<name>/. Fails when any target finds a crash, a hang, a leak or a wrong result.
#
#     bash scripts/fuzz.sh [seconds-per-target]      (default 60; a long campaign: 3600 or more)
#
# Findings and the corpus grown on the way go outside the repository, to $BOMBO_FUZZ_OUT (default
# $TMPDIR/bombo-fuzz or /tmp/bombo-fuzz): <name>/artefacts/ holds the inputs that failed, to be replayed
# with build-fuzz/fuzz/<name>_fuzzer <file> and added to the seed corpus once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
out=${BOMBO_FUZZ_OUT:-${TMPDIR:-/tmp}/bombo-fuzz}
jobs=${BOMBO_JOBS:-$(nproc)}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOMBO_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs"

names=()
for source in fuzz/*_fuzzer.cpp; do
    names+=("$(basename "$source" _fuzzer.cpp)")
done

echo "== Fuzzing ${names[*]} for ${seconds} s each; findings go to $out"
for name in "${names[@]}"; do
    rm -rf "$out/$name/artefacts" "$out/$name/tmp" "$out/$name/status"
    mkdir -p "$out/$name/corpus" "$out/$name/artefacts" "$out/$name/tmp" "fuzz/corpus/$name"
    # The grown corpus comes first, so new inputs land there and the seed folder stays as committed. No
    # input of any door needs a single allocation of 512 MB: one that asks for more (a header that claims
    # gigabytes) is a finding, also where the machine would have granted it.
    (
        status=0
        TMPDIR="$out/$name/tmp" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
            -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$out/$name/artefacts/" \
            "$out/$name/corpus" "fuzz/corpus/$name" >"$out/$name/log" 2>&1 || status=$?
        echo "$status" >"$out/$name/status"
    ) &
done
wait

failed=0
for name in "${names[@]}"; do
    status=$(cat "$out/$name/status" 2>/dev/null || echo "none")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name/log" | tail -1)
    # Slow inputs are noted there too, but only crashes, hangs, leaks and memory blow-ups fail.
    findings=$(find "$out/$name/artefacts" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' \
        -o -name 'oom-*' \) | wc -l)
    if [[ "$status" != 0 || "$findings" != 0 ]]; then
        failed=1
        echo "$name: FAILED (exit $status, ${runs:-?} inputs); log $out/$name/log, inputs in $out/$name/artefacts/"
        grep -E "ERROR|FUZZ FINDING|SUMMARY|Test unit written" "$out/$name/log" | head -20 || true
    else
        echo "$name: ${runs:-?} inputs, no finding"
    fi
done
exit "$failed"
