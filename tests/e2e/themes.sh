#!/usr/bin/env bash
# End-to-end test of the themes and pictures under Wine and Xvfb:
#   - the program folder holds the resource libraries and the shipped themes;
#   - with the theme "Dusk" set in the program parameters the Start menu page
#     shows the theme's bottom band and left strip and the section's large picture;
#   - a theme name that leaves the Themes folder starts with the built-in look.
#
#   tests/e2e/themes.sh path/to/Ostrelle.exe
#
# Screenshots go to $OST_SCREENSHOTS (default <repo>/build/screenshots).
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=common.bash
source "$here/common.bash" "$@" || exit $?
TITLE="$(lng Quorvane_Main.lng StartMenu)"
built="$(dirname "$(readlink -f "$exe")")"

# The libraries and themes lie beside the program, as the build leaves them.
cp "$built"/ThemeDefault.dll "$built"/ThemeUtilsImgs.dll "$built"/Tweaks*Imgs_*.dll "$app/"
cp -r "$built/Themes" "$app/"
check "the resource libraries are beside the program" test -f "$app/ThemeUtilsImgs.dll" -a -f "$app/Tweaks7Imgs_Eng.dll"
check "the Dusk theme and its tile are there" test -f "$app/Themes/Dusk/Theme.ini" -a -f "$app/Themes/Dusk/left.png"
cd "$work"

# Counts the pixels of one colour in the window's part of the screenshot.
pixels_of() {  # pixels_of FILE "r,g,b"
    convert "$1" -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}

shoot() {  # shoot NAME: the Start menu page with the theme in Quorvane.params
    start_window "$desk" /section=5
    check "the Start menu page opens ($1)" wait_until 90 bash -c "[ -n \"\$(xdotool search --name '^Quorvane .*: $TITLE\$' 2>/dev/null)\" ]"
    sleep 2
    caption="$(window_title)"
    desktop_offset "$desk"
    ost_screenshot "$work/screen.png"
    convert "$work/screen.png" -crop "1024x768+$dx+$dy" +repage "$shots/$1.png" 2>/dev/null && echo "e2e: screenshot $shots/$1.png"
    key_to_window Escape
    # The key goes to the focused window; a start that is still settling may miss the first one.
    wait_until 10 not_running || key_to_window Escape
    check "Esc closes the window ($1)" wait_until 20 not_running
}

# ---- the second theme ----
printf 'theme=Dusk\r\n' >"$app/Quorvane.params"
shoot theme-dusk
check "the bottom band is drawn in the theme's colour" test "$(pixels_of "$shots/theme-dusk.png" 52,66,110)" -gt 5000
check "the left strip's tile shows" test "$(pixels_of "$shots/theme-dusk.png" 52,72,124)" -gt 100
check "the window has the theme's colour" test "$(pixels_of "$shots/theme-dusk.png" 226,232,242)" -gt 5000
# The Start menu picture's green start button (BIG_StartMenu).
check "the section's large picture shows" test "$(convert "$shots/theme-dusk.png" -fuzz 8% -fill black +opaque 'rgb(76,175,80)' -fill white -opaque 'rgb(76,175,80)' -format '%[fx:int(mean*w*h+0.5)]' info:)" -gt 50

# ---- a theme name outside the Themes folder: the built-in look ----
mkdir -p "$work/Evil"
printf '[Tweaks]\r\nAeroEnabled=0\r\nBorderBottomShow=1\r\nBorderBottomColorBrush=52,66,110\r\n' >"$work/Evil/Theme.ini"
printf 'theme=..\\..\\Evil\r\n' >"$app/Quorvane.params"
shoot theme-refused
check "a refused theme shows no band" test "$(pixels_of "$shots/theme-refused.png" 52,66,110)" -lt 100

if [ $fail -ne 0 ]; then
    echo "e2e: wine output:" >&2
    tail -n 30 "$work/wine.out" >&2
    exit 1
fi
echo "e2e: passed"
