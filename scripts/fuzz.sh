#!/usr/bin/env bash
# Fuzzes the parsers with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: the command line, the language files, the .reg
# reader of the memory registry, and the INI reader and editor with the
# snapshot load.
#
#   bash scripts/fuzz.sh [seconds [target...]]   # seconds per target, 20 by default
#
# Builds the targets of tests/fuzz/ with clang++ in build/fuzz (scripts/setup.sh
# installs clang and its fuzzer runtime; this script installs nothing) and runs
# each one in turn on a copy of its seed corpus in build/fuzz/corpus/<target>/,
# which keeps growing from run to run. A crash, a hang (-timeout), memory use
# above -rss_limit_mb or a leak is a finding: the input is saved in
# build/fuzz/findings/<target>/ and the script exits non-zero.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
jobs="${OST_JOBS:-2}"
build="$root/build/fuzz"

# Target and the longest input worth trying: a whole command line (Windows allows
# 32767 characters), a language file, a .reg file of some pages and a snapshot file.
targets=(fuzz_command_line fuzz_lang_file fuzz_reg_file fuzz_ini_file)
declare -A max_len=([fuzz_command_line]=4096 [fuzz_lang_file]=16384 [fuzz_reg_file]=16384 [fuzz_ini_file]=16384)
[ $# -gt 1 ] && targets=("${@:2}")

usage() { echo "usage: $0 [seconds per target [target...]]; targets: ${!max_len[*]}" >&2; exit 2; }
case "$seconds" in
    '' | *[!0-9]*) usage ;;
esac
for t in "${targets[@]}"; do
    [ -n "${max_len[$t]:-}" ] || usage
done
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ is missing; run scripts/setup.sh first" >&2
    exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOST_FUZZ=ON -DOST_TESTS=OFF -DOST_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

status=0
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    log="$build/$t.log"
    mkdir -p "$corpus" "$findings"
    for seed in "$root/tests/fuzz/corpus/$t/"*; do
        [ -e "$corpus/$(basename "$seed")" ] || cp "$seed" "$corpus/"
    done
    dict=()
    [ -f "$root/tests/fuzz/$t.dict" ] && dict=(-dict="$root/tests/fuzz/$t.dict")
    echo "== $t: ${seconds}s, -max_len=${max_len[$t]}"
    set +e
    "$build/$t" "$corpus" "${dict[@]}" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
        -rss_limit_mb=1024 -timeout=5 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1
    rc=$?
    set -e
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)"
    units="$(ls "$corpus" | wc -l)"
    if [ "$rc" -eq 0 ]; then
        echo "   ok: ${execs:-?} executions, corpus $units inputs"
    else
        status=1
        echo "   FINDING (exit code $rc), log $log:"
        grep -E -A30 '^==[0-9]+==ERROR|runtime error|ALARM|out-of-memory|deadly signal|Test unit written' "$log" \
            | head -n 60 | sed 's/^/   /'
    fi
done
exit "$status"
