#!/usr/bin/env bash
# End-to-end test of the main window under Wine and Xvfb, with real input:
#   - no arguments, and /DesktopViewUpdate=2, end without a window;
#   - /section=5 opens the Start menu page with its boxes as the registry says;
#   - a second /section=5 ends and leaves the first window, in front;
#   - a real click ticks "NoRun", Enter applies it: HKLM in all-users mode,
#     HKCU in current-user mode;
#   - closing asks only while changes are pending.
#
#   tests/e2e/main_window.sh path/to/Ostrelle.exe
#
# Screenshots go to $OST_SCREENSHOTS (default <repo>/build/screenshots).
set -u

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 path/to/Ostrelle.exe" >&2
    exit 2
fi
exe="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
probe="$(dirname "$exe")/ost_probe.exe"
[ -f "$probe" ] || { echo "main_window: $probe is missing" >&2; exit 1; }

if [ -n "${OST_WINESERVER_OWNER:-}" ]; then
    export OST_WINEPREFIX="$OST_WINESERVER_OWNER"
fi
work="$(mktemp -d /tmp/ost-e2e.XXXXXX)"
pgids=()
cleanup() {
    for g in "${pgids[@]}"; do
        kill -TERM -- "-$g" 2>/dev/null
    done
    sleep 0.5
    for g in "${pgids[@]}"; do
        kill -KILL -- "-$g" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh" || exit 1
ost_ensure_display || exit 1
shots="${OST_SCREENSHOTS:-$root/build/screenshots}"
mkdir -p "$shots"

# The program folder: the program and its language files.
app="$work/app"
mkdir -p "$app/lang"
cp "$exe" "$app/Ostrelle.exe"
cp -r "$root/data/lang/English" "$app/lang/"
lng() { grep -m1 "^$2=" "$root/data/lang/English/$1" | cut -d= -f2-; }
NORUN="$(lng Ostrelle.lng qvTweakNoRun)"
HIDECLOCK="$(lng Ostrelle.lng qvTweakHideClock)"
TITLE="$(lng Quorvane_Main.lng StartMenu)"
APPLY="$(lng Quorvane_Common.lng Apply)"
CLOSING="$(grep -A3 '^\[TaskDialogOnClosing\]' "$root/data/lang/English/Ostrelle.lng" | grep -m1 '^Caption=' | cut -d= -f2-)"
POLICIES='HKLM\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'
USERPOLICIES='HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'

fail=0
check() {
    local what="$1"
    shift
    if "$@"; then echo "e2e: ok   - $what"; else echo "e2e: FAIL - $what"; fail=1; fi
}
p() { wine "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
regvalue() { wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { print $3 }'; }
windows_titled() { p windows "$1"; }
wait_until() {  # wait_until SECONDS COMMAND...
    local end=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $end ]; do
        "$@" && return 0
        sleep 0.3
    done
    return 1
}
running() { pgrep -f 'app/Ostrelle\.exe' >/dev/null 2>&1 || pgrep -f 'Ostrelle\.exe /section' >/dev/null 2>&1; }
not_running() { ! running; }

start_window() {  # start_window DESKTOP ARGS... : in its own process group
    shift
    setsid wine "$app/Ostrelle.exe" "$@" </dev/null >>"$work/wine.out" 2>&1 &
    pgids+=($!)
}
desktop_offset() {  # sets dx, dy: where the virtual desktop sits on the X screen
    local w
    dx=0
    dy=0
    w="$(xdotool search --name "^$1 - Wine desktop\$" 2>/dev/null | head -n1)"
    if [ -n "$w" ]; then
        eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(X|Y)=')"
        dx=${X:-0}
        dy=${Y:-0}
        xdotool windowfocus --sync "$w" 2>/dev/null || true
    fi
}
scroll_into_view() {  # scroll_into_view WINDOW-TITLE CONTROL-TEXT: mouse wheel until it shows above the buttons
    local l t r b al at ar ab mt i
    for i in $(seq 1 60); do
        read -r l t r b <<<"$(p rect "$1" "$2")"
        read -r al at ar ab <<<"$(p rect "$1" "$APPLY")"
        read -r ml mt mr mb <<<"$(p rect "$1" "$MODE")"
        [ -n "${b:-}" ] && [ -n "${at:-}" ] || return 1
        if [ "$b" -lt "$((at - 8))" ] && [ "$t" -gt "$((mb + 8))" ]; then return 0; fi
        if [ "$b" -ge "$((at - 8))" ]; then
            xdotool mousemove --sync "$((dx + l))" "$((dy + at - 40))" click 5
        else
            xdotool mousemove --sync "$((dx + l))" "$((dy + at - 40))" click 4
        fi
        sleep 0.2
    done
    return 1
}
click_control() {  # click_control WINDOW-TITLE CONTROL-TEXT: a real click on a control in view
    local l t r b
    read -r l t r b <<<"$(p rect "$1" "$2")"
    [ -n "${b:-}" ] || return 1
    xdotool mousemove --sync "$((dx + (l + r) / 2))" "$((dy + (t + b) / 2))" click 1
}
# Keys go to the window that has the focus: first a click on the tip panel's title
# (it does nothing) makes sure that is the main window, as a user would.
key_to_window() {  # key_to_window KEY
    desktop_offset "$desk"
    click_control "$caption" "$TITLE" || true
    sleep 0.3
    xdotool key "$1"
}
real_click() {  # real_click WINDOW-TITLE CONTROL-TEXT
    local l t r b
    scroll_into_view "$1" "$2" || return 1
    read -r l t r b <<<"$(p rect "$1" "$2")"
    [ -n "${b:-}" ] || return 1
    xdotool mousemove --sync "$((dx + l + 8))" "$((dy + (t + b) / 2))" click 1
}
window_title() { xdotool search --name "^Quorvane .*: $TITLE\$" getwindowname 2>/dev/null | head -n1; }

# Every program of this run, the probe too, shares one virtual desktop (title bars
# without a window manager, and one desktop in which windows can find each other).
desk="oste2e$$"
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$desk" /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desk" /d 1024x768 /f </dev/null >/dev/null 2>&1
restore_desktop() {
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f </dev/null >/dev/null 2>&1
    wine reg delete 'HKCU\Software\Wine\Explorer\Desktops' /v "$desk" /f </dev/null >/dev/null 2>&1
}
trap 'restore_desktop; cleanup' EXIT

wine reg import "$here/fixtures/start_menu.reg" </dev/null >/dev/null 2>&1
check "the fixture is in the registry" test "$(regvalue "$POLICIES" HideClock)" = "0x1"

# The window placement file lands in the working folder.
cd "$work"

# ---- runs without a window ----
timeout 60 wine "$app/Ostrelle.exe" </dev/null >/dev/null 2>&1
check "no arguments: the program ends by itself" test $? -ne 124
timeout 60 wine "$app/Ostrelle.exe" /DesktopViewUpdate=2 /section=1 </dev/null >/dev/null 2>&1
check "/DesktopViewUpdate=2: the program ends by itself" test $? -ne 124
check "no window was left" test -z "$(xdotool search --name '^Quorvane ' 2>/dev/null)"

# ---- all-users mode ----
start_window "$desk" /section=5
check "the Start menu page opens" wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
caption="$(window_title)"
echo "e2e: window caption \"$caption\""
MODE="$(lng Quorvane_Main.lng ProgramMode): $(lng Quorvane_Main.lng 'All users')"
sleep 1
desktop_offset "$desk"
check "HideClock (1 in HKLM) shows ticked" test "$(p check "$caption" "$HIDECLOCK")" = "1"
check "NoRun (absent) shows unticked" test "$(p check "$caption" "$NORUN")" = "0"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/start-menu.png" 2>/dev/null && echo "e2e: screenshot $shots/start-menu.png"

# A second start of the same section ends and brings the first forward.
timeout 60 wine "$app/Ostrelle.exe" /section=5 </dev/null >/dev/null 2>&1
check "a second /section=5 ends by itself" test $? -ne 124
check "one window with the caption remains" test "$(windows_titled "$caption")" = "1"
check "the first window is in front" test "$(p foreground)" = "$caption"

# Nothing pending: Esc closes without a question.
key_to_window Escape
check "Esc with nothing pending closes the window" wait_until 20 not_running
check "no question was asked" test "$(windows_titled "$CLOSING")" != "1"

start_window "$desk" /section=5
wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
sleep 1
desktop_offset "$desk"
check "a real click on NoRun works" real_click "$caption" "$NORUN"
check "NoRun is ticked" wait_until 5 bash -c "[ \"\$(wine '$probe' check '$caption' '$NORUN' </dev/null 2>/dev/null | tr -d '\r')\" = 1 ]"
key_to_window Return
check "Enter applies and shows the success message" wait_until 30 bash -c "[ \"\$(wine '$probe' windows '$caption' </dev/null 2>/dev/null | tr -d '\r')\" = 2 ]"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/applied.png" 2>/dev/null
click_control "$caption" "OK"
check "HKLM NoRun = 1 in all-users mode" test "$(regvalue "$POLICIES" NoRun)" = "0x1"
check "HKCU NoRun untouched" test -z "$(regvalue "$USERPOLICIES" NoRun)"
sleep 0.5
key_to_window Escape
check "closing after Apply asks nothing" wait_until 20 not_running
check "the window placement is saved in .\\Position.ini" grep -q '^\[Tweaks\]' "$work/Position.ini"

# ---- current-user mode ----
wine reg delete "$POLICIES" /v NoRun /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
MODE="$(lng Quorvane_Main.lng ProgramMode): $(lng Quorvane_Main.lng 'Current user only')"
start_window "$desk" /section=5
wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
sleep 1
desktop_offset "$desk"
real_click "$caption" "$NORUN"
wait_until 5 bash -c "[ \"\$(wine '$probe' check '$caption' '$NORUN' </dev/null 2>/dev/null | tr -d '\r')\" = 1 ]"
key_to_window Return
wait_until 30 bash -c "[ \"\$(wine '$probe' windows '$caption' </dev/null 2>/dev/null | tr -d '\r')\" = 2 ]"
click_control "$caption" "OK"
check "HKCU NoRun = 1 in current-user mode" test "$(regvalue "$USERPOLICIES" NoRun)" = "0x1"
check "HKLM NoRun not written in current-user mode" test -z "$(regvalue "$POLICIES" NoRun)"

# Pending changes: closing asks.
sleep 0.5
real_click "$caption" "$HIDECLOCK"
sleep 0.5
key_to_window Escape
check "closing with pending changes asks" wait_until 20 bash -c "[ \"\$(wine '$probe' windows '$CLOSING' </dev/null 2>/dev/null | tr -d '\r')\" = 1 ]"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/closing-question.png" 2>/dev/null
# The first choice (close without applying) is preselected; a click on OK takes it.
sleep 0.5
click_control "$CLOSING" "OK"
check "the first choice closes without applying" wait_until 20 not_running
check "HideClock stays as it was" test "$(regvalue "$POLICIES" HideClock)" = "0x1"

wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"
