#!/usr/bin/env bash
# Round trips to the Wine server before the first paint: Ostrelle.exe against the
# empty window (bench/wine_empty_window.cpp), counted from a server trace.
#
#   bash scripts/bench-requests.sh [program arguments]   (default: /section=5)
#
# Under Wine nearly every registry and window call is a request to the server,
# and on a virtual machine with idle processors each round trip can cost 30 to
# 100 microseconds, so this count is what the start-up time mostly follows. It
# does not depend on how busy the machine is: the same build gives the same count.
#
# Needs the Windows build (cmake --build build/win64 --target Ostrelle ost_empty_window).
# Takes the prefix over while it runs: the prefix's server is stopped and started
# again with request tracing (wineserver -d1), then stopped at the end. Run it when
# nothing else uses the prefix. A background Wine program keeps the desktop process
# alive, as Windows always has one, so neither side pays for starting it.
# Prints the requests of each program's main thread, by kind, and the totals; and the
# totals until the paint of every shown control has ended (the second mark).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
args=("$@")
[ ${#args[@]} -gt 0 ] || args=("/section=5")

# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
ost_ensure_display
ost_bench_programs bench-requests
build="$OST_BUILD_WIN64"

work="$(mktemp -d /tmp/ost-requests.XXXXXX)"
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
_ost_add_exit_trap finish

wineserver -k 2>/dev/null || true
sleep 1
trace="$work/trace.log"
: >"$trace"
setsid wineserver -f -d1 -p </dev/null 2>>"$trace" &
sleep 0.5
ost_keep_desktop
cd "$work"

count() {  # count NAME EXE ARGS... : the main thread's requests before each mark, by kind
    local name="$1"
    shift
    : >"$trace"
    OST_BENCH_PAINT="$(winepath -w "$work/$name.paint")" OST_BENCH_SETTLE_MS=1 timeout 60 wine "$@" </dev/null >/dev/null 2>&1 || true
    sleep 1
    { tr -s ' ' <"$trace" | sed -n '/OST_SHOWN_MARK/q;p' | grep -aE '^ ?[0-9a-f]{4}: [a-z_]+\( |OST_FIRST_PAINT_MARK' | sed -E "s/^ ?//" || true; } >"$work/$name.upto-shown"
    sed -n '/OST_FIRST_PAINT_MARK/q;p' "$work/$name.upto-shown" >"$work/$name.all"
    # The program's main thread is the last one that started a process before the mark.
    local main
    main="$(grep 'init_first_thread(' "$work/$name.all" | tail -1 | cut -d: -f1)"
    grep "^$main:" "$work/$name.all" | awk '{ sub(/\(.*/, "", $2); print $2 }' | sort | uniq -c | sort -rn >"$work/$name.kinds"
    awk '{ n += $1 } END { print n + 0 }' "$work/$name.kinds" >"$work/$name.total"
    grep -c "^$main: [a-z_]*( " "$work/$name.upto-shown" >"$work/$name.shown" || true
}

count empty "$build/ost_empty_window.exe"
count ostrelle "$build/Ostrelle.exe" "${args[@]}"

echo "== requests to the Wine server before the first paint (main thread)"
e="$(cat "$work/empty.total")"
o="$(cat "$work/ostrelle.total")"
awk -v e="$e" -v o="$o" 'BEGIN { printf "empty window %d   Ostrelle.exe %d   ratio %.2f\n", e, o, (e > 0 ? o / e : 0) }'
echo "== the same, until every shown control has painted"
e="$(cat "$work/empty.shown")"
o="$(cat "$work/ostrelle.shown")"
awk -v e="$e" -v o="$o" 'BEGIN { printf "empty window %d   Ostrelle.exe %d   ratio %.2f\n", e, o, (e > 0 ? o / e : 0) }'
echo "== Ostrelle.exe by kind (empty window beside it)"
join -1 2 -2 2 -a1 -e0 -o 0,1.1,2.1 <(sort -k2 "$work/ostrelle.kinds") <(sort -k2 "$work/empty.kinds") |
    sort -k2 -rn | head -25 | awk '{ printf "  %-28s %6d %6d\n", $1, $2, $3 }'
