#!/usr/bin/env bash
# Builds the 64-bit Ostrelle.exe and starts it under Wine.
#
#   bash scripts/run.sh [program arguments]     (default: /section=5)
#
# With an X display ($DISPLAY set) the program opens there and this script waits
# until it is closed. Without one (a server, CI) it runs on a private Xvfb inside a
# virtual desktop, waits until the window has been drawn, saves a screenshot to
# build/screenshots/ostrelle.png (the path is printed), and ends the program.
# OST_HEADLESS=1 takes the second way even when a display exists.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
args=("$@")
[ ${#args[@]} -gt 0 ] || args=("/section=5")

bash "$root/scripts/setup.sh"

build="$root/build/win64"
echo "== building $build/Ostrelle.exe"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${OST_JOBS:-2}" --target Ostrelle

export OST_BUILD_WIN64="$build" OST_EXE="$build/Ostrelle.exe"
# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"

if [ -n "${DISPLAY:-}" ] && [ "${OST_HEADLESS:-0}" != "1" ]; then
    echo "== starting Ostrelle.exe ${args[*]} on $DISPLAY; close its window to end"
    (cd "$build" && ost_wine ./Ostrelle.exe "${args[@]}")
    exit 0
fi

# Headless: a private Xvfb when needed, and a virtual desktop for the title bars.
[ "${OST_HEADLESS:-0}" = "1" ] && unset DISPLAY
ost_ensure_display
desktop="Ostrelle"
shot="$OST_SCREENSHOTS/ostrelle.png"
work="$(mktemp -d /tmp/ost-run.XXXXXX)"
echo "== starting Ostrelle.exe ${args[*]} on $DISPLAY (headless)"
# Its own process group, so it and everything it starts can be ended together.
(cd "$build" && exec setsid wine explorer "/desktop=$desktop,1024x768" ./Ostrelle.exe "${args[@]}" \
    </dev/null >"$work/wine.out" 2>&1) &
app=$!

stop_app() {
    if kill -0 "$app" 2>/dev/null; then
        kill -TERM -- "-$app" 2>/dev/null || kill -TERM "$app" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap 'stop_app; ost_wine_cleanup' EXIT

desk="$(ost_wait_x_window "$desktop - Wine desktop" 60 || true)"
if [ -z "$desk" ]; then
    echo "run: the virtual desktop did not appear; wine said:" >&2
    cat "$work/wine.out" >&2
    exit 1
fi

# The window is there once the desktop shows more than its plain background and
# two pictures a second apart are the same (drawing has settled).
settled=0
end=$((SECONDS + 90))
prev=""
while [ $SECONDS -lt $end ]; do
    sleep 1
    import -display "$DISPLAY" -window "$desk" "$work/now.png" 2>/dev/null || continue
    spread="$(convert "$work/now.png" -colorspace gray -format '%[fx:standard_deviation]' info: 2>/dev/null || echo 0)"
    if awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }'; then
        if [ -n "$prev" ] && [ "$(compare -metric AE "$prev" "$work/now.png" null: 2>&1 || true)" = "0" ]; then
            settled=1
            break
        fi
        cp "$work/now.png" "$work/prev.png"
        prev="$work/prev.png"
    fi
    if ! kill -0 "$app" 2>/dev/null; then
        echo "run: the program ended before its window was drawn; wine said:" >&2
        cat "$work/wine.out" >&2
        break
    fi
done

mkdir -p "$(dirname "$shot")"
import -display "$DISPLAY" -window "$desk" "$shot"
echo "== screenshot: $shot"
if [ $settled -ne 1 ]; then
    echo "run: the window did not appear within 90 s (the screenshot shows what there was)" >&2
    exit 1
fi
echo "== ending the program"
exit 0
