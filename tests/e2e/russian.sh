#!/usr/bin/env bash
# End-to-end test of the Russian language under Wine and Xvfb: with the settings'
# "LangName" = "Russian" the Start menu page shows the Russian texts (caption,
# tweak boxes, buttons, mode bar) and none of the English ones; a screenshot of
# the window is saved as russian-start-menu.png.
#
#   tests/e2e/russian.sh path/to/Ostrelle.exe
#
# Screenshots go to $OST_SCREENSHOTS (default <repo>/build/screenshots).
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
cp -r "$root/data/lang/Russian" "$app/lang/"
ru() { grep -m1 "^$2=" "$root/data/lang/Russian/$1" | cut -d= -f2-; }

TITLE="$(ru Quorvane_Main.lng StartMenu)"
APPLY="$(ru Quorvane_Common.lng Apply)"
MODE="$(ru Quorvane_Main.lng ProgramMode): $(ru Quorvane_Main.lng 'All users')"
NORUN="$(ru Ostrelle.lng qvTweakNoRun)"
HIDECLOCK="$(ru Ostrelle.lng qvTweakHideClock)"
XPTITLE="$(ru Ostrelle.lng albStartMenuXPOnly)"

cd "$work"
wine reg add 'HKCU\Software\Quorvane' /v LangName /d Russian /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
restore_language() { wine reg delete 'HKCU\Software\Quorvane' /v LangName /f </dev/null >/dev/null 2>&1; }
_ost_add_exit_trap restore_language

start_window "$desk" /section=5
check "the Start menu page opens with its Russian title" \
    wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
caption="$(window_title)"
echo "e2e: window caption \"$caption\""
sleep 1
desktop_offset "$desk"
check "the NoRun box reads \"$NORUN\"" test -n "$(p rect "$caption" "$NORUN")"
check "the HideClock box reads \"$HIDECLOCK\"" test -n "$(p rect "$caption" "$HIDECLOCK")"
check "the Apply button reads \"$APPLY\"" test -n "$(p rect "$caption" "$APPLY")"
check "the mode bar reads \"$MODE\"" test -n "$(p rect "$caption" "$MODE")"
check "the Windows XP group has a Russian title" test -n "$(p rect "$caption" "$XPTITLE")"
check "no English caption is shown" test -z "$(p rect "$caption" "$(lng Ostrelle.lng qvTweakNoRun)")"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/russian-start-menu.png" 2>/dev/null &&
    echo "e2e: screenshot $shots/russian-start-menu.png"

key_to_window Escape
check "Esc closes the window" wait_until 20 not_running

if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"
