#!/usr/bin/env bash
# End-to-end test of the hover help under Wine and Xvfb, with the real pointer:
#   - the pointer resting on a tweak shows its rich tip (title and text) and the
#     tip panel shows the tweak's text;
#   - the pointer going away hides the tip and gives the panel back to the section;
#   - a machine-wide tweak, disabled in current-user mode, still explains itself.
#
#   tests/e2e/tips.sh path/to/Ostrelle.exe
#
# Screenshots go to $OST_SCREENSHOTS (default <repo>/build/screenshots).
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
tip() { awk -v k="$1" 'BEGIN { FS = "=" } /^\[/ { tips = ($0 == "[Tips]") } tips && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$root/data/lang/English/Ostrelle.lng"; }
NORUN="$(lng Ostrelle.lng qvTweakNoRun)"
NORUN_TIP="$(tip qvTweakNoRun)"
TITLE="$(lng Quorvane_Main.lng StartMenu)"
SECTION_TIP="$(grep -A20 '^\[Quorvane Utils Tips\]' "$root/data/lang/English/Quorvane_Main.lng" | grep -m1 '^StartMenu=' | cut -d= -f2-)"
MACHINE_NOTE="$(lng Ostrelle.lng MachineWideOnly)"
cd "$work"

# The tip's plain text on one line, its wrapping undone.
hint_text() { p hint | tr '\n' ' ' | tr -s ' '; }
hint_has() { hint_text | grep -qF -- "$1"; }
no_hint() { [ -z "$(p hint)" ]; }
point_at() {  # point_at WINDOW-TITLE CONTROL-TEXT: the pointer rests on the control
    local l t r b
    scroll_into_view "$1" "$2" || return 1
    read -r l t r b <<<"$(p rect "$1" "$2")"
    [ -n "${b:-}" ] || return 1
    xdotool mousemove "$((dx + l + 10))" "$((dy + (t + b) / 2))"
    sleep 0.2
    xdotool mousemove "$((dx + l + 12))" "$((dy + (t + b) / 2))"
}

start_window "$desk" /section=5
check "the Start menu page opens" wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
caption="$(window_title)"
MODE="$(lng Quorvane_Main.lng ProgramMode): $(lng Quorvane_Main.lng 'All users')"
sleep 1
desktop_offset "$desk"

check "the pointer rests on NoRun" point_at "$caption" "$NORUN"
check "its tip shows with its title" wait_until 10 hint_has "$NORUN"
check "and its text" hint_has "$(echo "$NORUN_TIP" | cut -c1-40)"
check "the tip panel shows the tweak's text" test -n "$(p rect "$caption" "$NORUN_TIP")"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/hover-tip.png" 2>/dev/null && echo "e2e: screenshot $shots/hover-tip.png"

# Away from every tweak: onto the section picture in the left column.
read -r l t r b <<<"$(p rect "$caption" "$TITLE")"
xdotool mousemove "$((dx + l + 5))" "$((dy + t - 100))"
check "leaving hides the tip" wait_until 5 no_hint
check "the panel shows the section's tip again" wait_until 5 bash -c "[ -n \"\$(wine '$probe' rect '$caption' '$SECTION_TIP' </dev/null 2>/dev/null)\" ]"
key_to_window Escape
wait_until 20 not_running

# Current-user mode: the machine-wide "automatic restart of the shell" box is
# disabled, and its tip says why.
wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
RESTART="$(lng Ostrelle.lng qvTweakAutoRestartShell)"
TITLE="$(lng Quorvane_Main.lng Explorer)"
MODE="$(lng Quorvane_Main.lng ProgramMode): $(lng Quorvane_Main.lng 'Current user only')"
start_window "$desk" /section=6
check "the Explorer page opens" wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
caption="$(window_title)"
sleep 1
desktop_offset "$desk"
check "the pointer rests on the disabled machine-wide box" point_at "$caption" "$RESTART"
check "its tip shows, with the machine-wide note" wait_until 10 hint_has "$(echo "$MACHINE_NOTE" | cut -c1-30)"
ost_screenshot "$work/screen.png"
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/hover-tip-machine-wide.png" 2>/dev/null
key_to_window Escape
wait_until 20 not_running
wine reg add 'HKCU\Software\Quorvane' /v ICU /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1

if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"
