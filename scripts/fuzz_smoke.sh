#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ (or FUZZ_BUILD_DIR) and runs each one over its
# seed corpus and then for a few seconds of fuzzing (FUZZ_SECONDS, 10 by default). Any crash,
# sanitizer report, broken check, time-out or leak fails the run; the input is kept in the
# build folder's findings/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-10}"
bash "$here/scripts/setup.sh" clang libclang-rt-14-dev

build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSOFFIORA_SANITIZE=ON -DSOFFIORA_FUZZ=ON -DSOFFIORA_TESTS=OFF -DSOFFIORA_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"

findings="$build/findings"
mkdir -p "$findings"
# New inputs found in the smoke run stay out of the committed corpus.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failed=()
for harness in "$build"/fuzz/fuzz_*; do
    name="${harness##*/fuzz_}"
    corpus="$here/tests/fuzz/corpus/$name"
    if [ ! -d "$corpus" ]; then
        echo "fuzz_$name: no seed corpus in tests/fuzz/corpus/$name"
        failed+=("$name")
        continue
    fi
    args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
          -artifact_prefix="$findings/$name-")
    if [ -f "$here/tests/fuzz/dict/$name.dict" ]; then
        args+=(-dict="$here/tests/fuzz/dict/$name.dict")
    fi
    mkdir -p "$scratch/$name"
    log="$scratch/$name.log"
    if "$harness" "${args[@]}" "$scratch/$name" "$corpus" >"$log" 2>&1; then
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
        echo "fuzz_$name: ${runs:-?} executions, no finding"
    else
        echo "fuzz_$name: FINDING (input kept in $findings/)"
        tail -n 60 "$log"
        failed+=("$name")
    fi
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "Fuzz smoke run failed: ${failed[*]}"
    exit 1
fi
echo "Fuzz smoke run: every harness held."
