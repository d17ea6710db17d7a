#!/usr/bin/env bash
# End-to-end test of the restore window under Wine and Xvfb, with real input, on
# the Start menu page (/section=5) in all-users mode:
#   - a real click on the Restore button opens the restore window, owned by the
#     main window, which takes no input while it is open;
#   - a real click on its reset button and Yes in the question reset every tweak
#     of the page: a fixture of tweaked values (policies for all users and for
#     the user, a menu delay) holds Windows' defaults afterwards;
#   - Close ends it, the main window takes input again and has nothing pending.
# Everything the run changed in the registry is put back at the end.
#
#   tests/e2e/restore_window.sh path/to/Ostrelle.exe
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
TITLE="$(lng Quorvane_Main.lng StartMenu)"
MODE="$(lng Quorvane_Main.lng ProgramMode): $(lng Quorvane_Main.lng 'All users')"
RESTORE="$(lng Quorvane_Common.lng Restore)"
CLOSE="$(lng Quorvane_Common.lng Close)"
CONFIRM="$(lng Quorvane_Common.lng Confirmation)"
RCAPTION="$(grep -A2 '^\[RestoreTweaks\]' "$root/data/lang/English/Ostrelle.lng" | grep -m1 '^Caption=' | cut -d= -f2-)"
POLICIES='HKLM\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'
USERPOLICIES='HKCU\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer'
DESKTOP='HKCU\Control Panel\Desktop'

# The registry as it was, to put back whatever the reset of the whole page changes.
# Kept outside $work, which the exit trap removes before this runs there.
regdir="$(mktemp -d /tmp/ost-e2e-reg.XXXXXX)"
saved=(HKCU HKLM\\Software HKLM\\System)
for i in "${!saved[@]}"; do
    wine reg export "${saved[$i]}" "$(winepath -w "$regdir/before$i.reg")" /y </dev/null >/dev/null 2>&1
done
put_back() {
    local i
    [ -d "$regdir" ] || return 0
    for i in "${!saved[@]}"; do
        [ -s "$regdir/before$i.reg" ] || continue
        wine reg export "${saved[$i]}" "$(winepath -w "$regdir/after$i.reg")" /y </dev/null >/dev/null 2>&1
        python3 "$here/reg_putback.py" "$regdir/before$i.reg" "$regdir/after$i.reg" "$regdir/back$i.reg" \
            'HKEY_CURRENT_USER\Software\Wine' &&
            wine reg import "$(winepath -w "$regdir/back$i.reg")" </dev/null >/dev/null 2>&1
    done
    rm -rf "$regdir"
}
_ost_add_exit_trap put_back

# The fixture: all-users mode; tweaked values for all users, for the user, and a code tweak's.
wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
wine reg add "$POLICIES" /v NoRun /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wine reg add "$POLICIES" /v NoRecentDocsMenu /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wine reg add "$USERPOLICIES" /v NoRun /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wine reg add "$USERPOLICIES" /v NoFavoritesMenu /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wine reg add "$DESKTOP" /v MenuShowDelay /t REG_SZ /d 100 /f </dev/null >/dev/null 2>&1
check "the fixture is in the registry" test "$(regvalue "$POLICIES" NoRun)" = "0x1"
cd "$work"

start_window "$desk" /section=5
check "the Start menu page opens" wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
caption="$(window_title)"
sleep 1
desktop_offset "$desk"

# ---- open ----
check "a real click on Restore" click_control "$caption" "$RESTORE"
# The pointer leaves the button, so its tip (which carries the same words) goes.
xdotool mousemove 5 5
# It fills its list before it shows; the checks below find it (exactly one window of its caption).
wait_until 90 bash -c "[ \"\$(wine '$probe' windows '$RCAPTION' </dev/null 2>/dev/null | tr -d '\r')\" -ge 1 ] 2>/dev/null" || true
sleep 1
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/restore-window.png" 2>/dev/null && echo "e2e: screenshot $shots/restore-window.png"

# The main window is disabled: a click on its Restore button does not open a second window.
click_control "$caption" "$RESTORE"
sleep 1
check "the main window takes no input meanwhile" test "$(windows_titled "$RCAPTION")" = "1"

# ---- reset ----
check "a real click on the reset button" click_control "$RCAPTION" "$RESTORE"
check "the question is asked" wait_until 20 bash -c "[ \"\$(wine '$probe' dialog '$CONFIRM' </dev/null 2>/dev/null | tr -d '\r')\" = 1 ]"
check "a real click on Yes" click_control "$CONFIRM" "&Yes"
check "MenuShowDelay is back at Windows' 400" wait_until 60 bash -c "[ \"\$(wine reg query '$DESKTOP' /v MenuShowDelay </dev/null 2>/dev/null | tr -d '\r' | awk '\$1 == \"MenuShowDelay\" { print \$3 }')\" = 400 ]"
sleep 2
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/restore-window-reset.png" 2>/dev/null && echo "e2e: screenshot $shots/restore-window-reset.png"

# ---- close ----
# Close is refused (disabled) until the reset has finished: click until the window goes.
close_restore() {
    click_control "$RCAPTION" "$CLOSE" || true
    sleep 1
    [ "$(windows_titled "$RCAPTION")" = "0" ]
}
check "a real click on Close ends the restore window" wait_until 180 close_restore
check "NoRun is gone for all users" test -z "$(regvalue "$POLICIES" NoRun)"
check "NoRecentDocsMenu is gone for all users" test -z "$(regvalue "$POLICIES" NoRecentDocsMenu)"
check "NoRun is gone for the user" test -z "$(regvalue "$USERPOLICIES" NoRun)"
check "NoFavoritesMenu is gone for the user" test -z "$(regvalue "$USERPOLICIES" NoFavoritesMenu)"
check "the stored program mode is all users again" test "$(regvalue 'HKCU\Software\Quorvane' ICU)" = "0x0"
check "its placement is saved in .\\Position.ini" grep -q '^\[TweaksMgm\]' "$work/Position.ini"
sleep 0.5
key_to_window Escape
check "the main window takes input again and closes without a question" wait_until 20 not_running

echo "e2e: putting the registry back"
put_back

if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"
