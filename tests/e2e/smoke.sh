#!/usr/bin/env bash
# End-to-end smoke test of the native view: starts ost_smoke.exe (built beside
# Ostrelle.exe) under Wine in a
# virtual desktop on an X display, ticks a check box with a real mouse click,
# checks that the model's handler ran and that the window shows its picture,
# saves a screenshot, and closes the program with Esc (its menu shortcut).
#
#   tests/e2e/smoke.sh path/to/Ostrelle.exe
#
# Uses scripts/wine-env.sh: the display in $DISPLAY or a private Xvfb, and the
# wine server of the calling test run when there is one. Run on its own, it
# uses a prefix of its own (OST_SMOKE_PREFIX, default beside the exe) and ends
# its wine server and Xvfb when done. The screenshot goes to
# $OST_SCREENSHOTS (default <repo>/build/screenshots)/smoke.png.
# Exit code 0 when every check passed.
set -u

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 path/to/Ostrelle.exe" >&2
    exit 2
fi
# The smoke program is built beside the program.
exe="$(dirname "$(realpath "$1")")/ost_smoke.exe"
[ -f "$exe" ] || { echo "smoke: $exe is missing" >&2; exit 1; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

for tool in xdotool Xvfb convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "smoke: $tool is missing" >&2; exit 1; }
done

# Inside a test run that owns a wine server, share its prefix; alone, use our own.
if [ -n "${OST_WINESERVER_OWNER:-}" ]; then
    export OST_WINEPREFIX="$OST_WINESERVER_OWNER"
else
    export OST_WINEPREFIX="${OST_SMOKE_PREFIX:-$(dirname "$exe")/wineprefix-smoke}"
fi

work="$(mktemp -d /tmp/ost-smoke.XXXXXX)"
app_pgid=""
cleanup() {
    if [ -n "$app_pgid" ] && kill -0 -- "-$app_pgid" 2>/dev/null; then
        kill -TERM -- "-$app_pgid" 2>/dev/null
        sleep 1
        kill -KILL -- "-$app_pgid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh" || { echo "smoke: wine environment failed" >&2; exit 1; }
ost_ensure_display || exit 1

shots="${OST_SCREENSHOTS:-$root/build/screenshots}"
mkdir -p "$shots"
shot="$shots/smoke.png"
log="$work/smoke.log"
fail=0
check() {  # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    if "$@"; then
        echo "smoke: ok   - $what"
    else
        echo "smoke: FAIL - $what"
        fail=1
    fi
}
wait_for_line() {  # wait_for_line REGEX SECONDS
    local end=$((SECONDS + $2))
    while [ $SECONDS -lt $end ]; do
        grep -Eq "$1" "$log" 2>/dev/null && return 0
        sleep 0.2
    done
    return 1
}
rect_of() {  # rect_of NAME -> "left top right bottom" in Windows screen pixels
    awk -v n="$1" '$1 == "rect" && $2 == n { print $3, $4, $5, $6; exit }' "$log"
}

OST_SMOKE_LOG="$(winepath -w "$log" 2>/dev/null)"
OST_SMOKE_PICTURE="$(winepath -w "$here/fixtures/smoke-picture.png" 2>/dev/null)"
export OST_SMOKE_LOG OST_SMOKE_PICTURE
desktop="ostsmoke$$"

# Its own process group, so that everything it starts can be ended together.
setsid wine explorer "/desktop=$desktop,1024x768" "$exe" </dev/null >"$work/wine.out" 2>&1 &
app_pgid=$!

check "the window shows" wait_for_line '^shown$' 90
x_window_shows() { ost_wait_x_window "Ostrelle smoke" 20 >/dev/null; }
check "an X window titled \"Ostrelle smoke\" exists" x_window_shows
desk_win="$(xdotool search --name "^$desktop - Wine desktop\$" 2>/dev/null | head -n1)"
dx=0
dy=0
if [ -n "$desk_win" ]; then
    eval "$(xdotool getwindowgeometry --shell "$desk_win" | grep -E '^(X|Y)=')"
    dx=${X:-0}
    dy=${Y:-0}
fi

read -r l t r b <<<"$(rect_of qvTweakSmokeA)"
if [ -n "${b:-}" ]; then
    # The caption's middle: a click there ticks the box like one on the square.
    x=$((dx + (l + r) / 2))
    y=$((dy + (t + b) / 2))
    xdotool mousemove --sync "$x" "$y" click 1
    check "the click reached the model handler with the box ticked" wait_for_line '^clicked qvTweakSmokeA 1$' 15
else
    check "the program reported where qvTweakSmokeA is" false
fi

# Hovering the other box runs its enter handler, and its hint shows after a pause.
read -r l t r b <<<"$(rect_of qvTweakSmokeB)"
if [ -n "${b:-}" ]; then
    xdotool mousemove --sync "$((dx + l + 30))" "$((dy + (t + b) / 2))"
    check "hovering qvTweakSmokeB reached its enter handler" wait_for_line '^enter qvTweakSmokeB$' 10
fi
sleep 1.5

ost_screenshot "$work/screen.png"
# Only the virtual desktop, where the program is.
convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shot" 2>/dev/null || cp "$work/screen.png" "$shot"
echo "smoke: screenshot $shot"

read -r l t r b <<<"$(rect_of imgSmoke)"
if [ -n "${b:-}" ] && [ -f "$shot" ]; then
    # A point of the fixture picture's blue field (the picture sits at the box's top-left).
    px="$(convert "$shot" -format "%[hex:u.p{$((l + 60)),$((t + 44))}]" info: 2>/dev/null)"
    check "the picture is painted (pixel ${px:-none}, want 2A6FDB)" test "${px:0:6}" = "2A6FDB"
fi

# Esc is the shortcut of the menu item that closes the window.
xdotool key Escape
check "Esc ran the menu item" wait_for_line '^menu mmExit$' 10
check "the window closed" wait_for_line '^closing$' 10
end=$((SECONDS + 15))
while [ $SECONDS -lt $end ] && pgrep -g "$app_pgid" -f 'Ostrelle\.exe' >/dev/null 2>&1; do sleep 0.3; done
check "the program ended" bash -c "! pgrep -g $app_pgid -f 'Ostrelle\\.exe' >/dev/null 2>&1"

if [ $fail -ne 0 ]; then
    echo "smoke: program log:" >&2
    sed 's/^/  /' "$log" >&2 2>/dev/null
    exit 1
fi
echo "smoke: passed"
exit 0
