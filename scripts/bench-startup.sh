#!/usr/bin/env bash
# Start-up benchmark under Wine: Ostrelle.exe against an empty window of the same
# client size and manifest (bench/wine_empty_window.cpp).
#
#   bash scripts/bench-startup.sh [runs] [program arguments]   (default: 6 /section=5)
#
# Needs the Windows build: cmake --build build/win64 -j2 --target Ostrelle ost_empty_window
# (another build folder: OST_BUILD_WIN64=...). Starts the two programs in turn,
# alternating, each run a fresh process with OST_BENCH_PAINT set: each reports the
# time from its process creation to the first paint of its main window, to the end of
# the paint of every control it shows, and its private memory a moment later
# (src/win32/startup_report.h) and closes itself.
# Prints every run, then the medians and the ratios Ostrelle / empty window.
# OST_BENCH_PAUSE: seconds of rest before each run (default 1).
# Windows always has its desktop running; Wine starts its desktop process with the
# first program and ends it after the last. A background program keeps it running
# for the whole benchmark, so neither side pays for starting it (some 100 to 300 ms
# here, the same for both). OST_BENCH_COLD_DESKTOP=1 leaves that out.
# OST_BENCH_PIN=N runs everything on processor N: the Wine server (restarted there),
# the X server this script started, the desktop and both programs. On a virtual
# machine a round trip between processes on two idle processors waits for one to be
# woken (30 to 100 us a request here); on one processor it is a plain switch, as a
# system call is on Windows, so the figures show the programs' own work.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-6}"
shift || true
args=("$@")
[ ${#args[@]} -gt 0 ] || args=("/section=5")

# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
ost_ensure_display
ost_bench_programs bench-startup
build="$OST_BUILD_WIN64"

pin=()
if [ -n "${OST_BENCH_PIN:-}" ]; then
    pin=(taskset -c "$OST_BENCH_PIN")
    wineserver -k 2>/dev/null || true
    sleep 1
    "${pin[@]}" setsid wineserver -p </dev/null >/dev/null 2>&1 &
    _ost_started_wineserver=1  # ended at exit by wine-env's clean-up
    sleep 0.5
    if [ -n "${_ost_started_xvfb_pid:-}" ]; then
        taskset -pc "$OST_BENCH_PIN" "$_ost_started_xvfb_pid" >/dev/null
    else
        echo "bench-startup: the X server in DISPLAY=$DISPLAY is not this script's; it stays where it runs" >&2
    fi
fi

work="$(mktemp -d /tmp/ost-startup.XXXXXX)"
_ost_add_exit_trap "rm -rf $work"  # a path from mktemp: no spaces or quotes
[ "${OST_BENCH_COLD_DESKTOP:-0}" = 1 ] || ost_keep_desktop ${pin[@]+"${pin[@]}"}
# Position.ini lands in the working folder; keep it out of the build.
cd "$work"

one_run() {  # one_run NAME EXE ARGS... : appends one figure line to $work/NAME.txt
    local name="$1" exe="$2" out="$work/$1.now"
    shift 2
    rm -f "$out"
    # A pause first: a process that has just ended still keeps Wine and X busy for a while.
    sleep "${OST_BENCH_PAUSE:-1}"
    OST_BENCH_PAINT="$(winepath -w "$out")" timeout 60 ${pin[@]+"${pin[@]}"} wine "$exe" "$@" </dev/null >/dev/null 2>&1 || true
    if [ -s "$out" ]; then
        cat "$out" >>"$work/$name.txt"
        echo "  $name: $(cat "$out")"
    else
        echo "  $name: no figures (the window did not paint within 60 s)" >&2
    fi
}

# One unmeasured start of each first: the files come into the page cache.
OST_BENCH_PAINT="$(winepath -w "$work/warm")" timeout 60 ${pin[@]+"${pin[@]}"} wine "$build/ost_empty_window.exe" </dev/null >/dev/null 2>&1 || true
OST_BENCH_PAINT="$(winepath -w "$work/warm")" timeout 60 ${pin[@]+"${pin[@]}"} wine "$build/Ostrelle.exe" "${args[@]}" </dev/null >/dev/null 2>&1 || true

echo "== $runs runs each, alternating: Ostrelle.exe ${args[*]} and the empty window"
for i in $(seq 1 "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then
        one_run empty "$build/ost_empty_window.exe"
        one_run ostrelle "$build/Ostrelle.exe" "${args[@]}"
    else
        one_run ostrelle "$build/Ostrelle.exe" "${args[@]}"
        one_run empty "$build/ost_empty_window.exe"
    fi
done

median() {  # median FILE FIELD (of the lines that have it)
    sed -n "s/.*\b$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
[ -s "$work/empty.txt" ] && [ -s "$work/ostrelle.txt" ] || { echo "bench-startup: no figures" >&2; exit 1; }
ep="$(median "$work/empty.txt" paint_ms)"
op="$(median "$work/ostrelle.txt" paint_ms)"
em="$(median "$work/empty.txt" private_kb)"
om="$(median "$work/ostrelle.txt" private_kb)"
ema="$(median "$work/empty.txt" private_kb_at_paint)"
oma="$(median "$work/ostrelle.txt" private_kb_at_paint)"
echo "== medians                      empty window   Ostrelle.exe   ratio"
awk -v e="$ep" -v o="$op" 'BEGIN { printf "first paint (ms)               %12.1f   %12.1f   %.2f\n", e, o, o / e }'
es="$(median "$work/empty.txt" shown_ms)"
os="$(median "$work/ostrelle.txt" shown_ms)"
awk -v e="$es" -v o="$os" 'BEGIN { printf "all shown controls painted (ms)%11.1f   %12.1f   %.2f\n", e, o, o / e }'
ec="$(median "$work/empty.txt" cpu_ms)"
oc="$(median "$work/ostrelle.txt" cpu_ms)"
awk -v e="$ec" -v o="$oc" 'BEGIN { printf "processor time to paint (ms)   %12.1f   %12.1f   %.2f\n", e, o, o / e }'
awk -v e="$ema" -v o="$oma" 'BEGIN { printf "private memory at paint (KiB) %12d   %12d   %.2f\n", e, o, o / e }'
awk -v e="$em" -v o="$om" 'BEGIN { printf "private memory settled (KiB)  %12d   %12d   %.2f\n", e, o, o / e }'

# Where Ostrelle's time goes: each step from the end of the one before (the first
# from process creation), medians of the step marks, as a share of the first paint.
echo "== Ostrelle.exe start-up steps (median; share of the first paint)"
prev=0
for step in $(head -n1 "$work/ostrelle.txt" | grep -o 'step_[^=]*' | sed 's/^step_//'); do
    at="$(median "$work/ostrelle.txt" "step_$step")"
    awk -v n="$step" -v a="$at" -v p="$prev" -v t="$op" \
        'BEGIN { printf "  %-34s %8.1f ms  %5.1f %%\n", n, a - p, 100 * (a - p) / t }'
    prev="$at"
done
awk -v a="$op" -v p="$prev" \
    'BEGIN { printf "  %-34s %8.1f ms  %5.1f %%\n", "window_and_controls_to_first_paint", a - p, 100 * (a - p) / a }'
