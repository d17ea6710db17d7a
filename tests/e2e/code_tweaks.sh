#!/usr/bin/env bash
# End-to-end test of the code tweaks under Wine and Xvfb, with real input, on the
# Window appearance page (/section=7):
#   - a real click ticks the caret-width box, a click on the up arrow of its
#     up-down moves the width from 1 to 2, Enter applies: CaretWidth = 2;
#   - the mouse-wheel box ticked and "One screen at a time" chosen in its list
#     with the keyboard, Enter applies: WheelScrollLines = "-1".
#
#   tests/e2e/code_tweaks.sh path/to/Ostrelle.exe
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
TITLE="$(lng Quorvane_Main.lng Window)"
CARET="$(lng Ostrelle.lng qvTweakCaretSize)"
WHEEL="$(lng Ostrelle.lng qvTweakScrollLinesRate)"
DESKTOP='HKCU\Control Panel\Desktop'
MODE="$(lng Quorvane_Main.lng ProgramMode): $(lng Quorvane_Main.lng 'All users')"

# Windows' own values to start from, and to put back at the end; all-users mode.
wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
wine reg add "$DESKTOP" /v CaretWidth /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wine reg add "$DESKTOP" /v WheelScrollLines /t REG_SZ /d 3 /f </dev/null >/dev/null 2>&1
put_back() {
    wine reg add "$DESKTOP" /v CaretWidth /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
    wine reg add "$DESKTOP" /v WheelScrollLines /t REG_SZ /d 3 /f </dev/null >/dev/null 2>&1
}
_ost_add_exit_trap put_back
cd "$work"

start_window "$desk" /section=7
check "the Window appearance page opens" wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
caption="$(xdotool search --name "^Quorvane .*: $TITLE\$" getwindowname 2>/dev/null | head -n1)"
sleep 1
desktop_offset "$desk"
check "the caret width reads as Windows' 1 (box unticked)" test "$(p check "$caption" "$CARET")" = "0"
check "its edit shows 1" test "$(p text "$caption" "$CARET" Edit)" = "1"

# ---- an up-down click ----
check "a real click ticks the caret-width box" real_click "$caption" "$CARET"
check "the box is ticked" wait_until 5 bash -c "[ \"\$(wine '$probe' check '$caption' '$CARET' </dev/null 2>/dev/null | tr -d '\r')\" = 1 ]"
read -r l t r b <<<"$(p near "$caption" "$CARET" msctls_updown32)"
check "the up-down sits beside the box" test -n "${b:-}"
mouse_click "$((dx + (l + r) / 2))" "$((dy + t + (b - t) / 4))" 1
check "the up arrow moves the width to 2" wait_until 5 bash -c "[ \"\$(wine '$probe' text '$caption' '$CARET' Edit </dev/null 2>/dev/null | tr -d '\r')\" = 2 ]"

# ---- a list choice ----
check "a real click ticks the mouse-wheel box" real_click "$caption" "$WHEEL"
# The list sits under its box and shows its choice, "A number of lines" for Windows' 3.
read -r l t r b <<<"$(p rect "$caption" "$(lng Ostrelle.lng comboScrollLinesRate_2)")"
check "the wheel list is on screen" test -n "${b:-}"
mouse_click "$((dx + (l + r) / 2))" "$((dy + (t + b) / 2))" 1
sleep 0.5
xdotool key Home Return
check "the list shows the first choice" wait_until 5 bash -c "wine '$probe' rect '$caption' '$(lng Ostrelle.lng comboScrollLinesRate_0)' </dev/null >/dev/null 2>&1"

key_to_window Return
check "Enter applies and shows the success message" wait_until 30 bash -c "[ \"\$(wine '$probe' windows '$caption' </dev/null 2>/dev/null | tr -d '\r')\" = 2 ]"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/code-tweaks-applied.png" 2>/dev/null
click_control "$caption" "OK"
check "CaretWidth = 2 (the up-down's position)" test "$(regvalue "$DESKTOP" CaretWidth)" = "0x2"
check "WheelScrollLines = -1 (one screen at a time)" test "$(regvalue "$DESKTOP" WheelScrollLines)" = "-1"
sleep 0.5
key_to_window Escape
check "closing after Apply asks nothing" wait_until 20 not_running

if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"
