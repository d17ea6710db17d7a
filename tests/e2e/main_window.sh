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

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
NORUN="$(lng Ostrelle.lng qvTweakNoRun)"
HIDECLOCK="$(lng Ostrelle.lng qvTweakHideClock)"
TITLE="$(lng Quorvane_Main.lng StartMenu)"
CLOSING="$(grep -A3 '^\[TaskDialogOnClosing\]' "$root/data/lang/English/Ostrelle.lng" | grep -m1 '^Caption=' | cut -d= -f2-)"
POLICIES='HKLM\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'
USERPOLICIES='HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'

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
