# Wine environment for running the Windows build on Linux. Source it from bash:
#
#   source scripts/wine-env.sh     # exports, prepares the prefix once, starts the wine server
#   ost_ensure_display             # an X display: the one in $DISPLAY, or a private Xvfb
#   ost_wine path/to/prog.exe ...  # run a program (stdin from /dev/null)
#   ost_wine_desktop prog.exe ...  # run it in a virtual desktop window (title bars without a window manager)
#   ost_wait_x_window NAME [secs]  # wait for an X window whose title contains NAME
#   ost_screenshot FILE.png        # save the whole X screen
#   ost_bench_programs SCRIPT      # the start-up benchmarks' two programs are built, or exit
#   ost_keep_desktop [CMD...]      # a background Notepad keeps Wine's desktop process running
#   ost_wine_cleanup               # end the wine server and the Xvfb this shell started
#
# Everything this file starts is ended by ost_wine_cleanup, which runs by itself
# when the sourcing shell exits (it is added to the shell's EXIT trap).
#
# Settings (environment, optional): OST_WINEPREFIX (default <repo>/build/wineprefix),
# OST_SCREEN (Xvfb screen, default 1280x1024x24).
# Exported for scripts: OST_ROOT, OST_BUILD_WIN64 (default <repo>/build/win64), OST_EXE
# (Ostrelle.exe there), OST_PROBE (ost_probe.exe there), OST_SCREENSHOTS (default
# <repo>/build/screenshots), OST_WINESERVER_OWNER (the prefix whose server a parent runs).

if [ -n "${OST_WINE_ENV_LOADED:-}" ] && [ "${OST_WINE_ENV_LOADED}" = "$$" ]; then
    return 0 2>/dev/null || exit 0
fi
OST_WINE_ENV_LOADED=$$

OST_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export OST_ROOT
export WINEPREFIX="${OST_WINEPREFIX:-$OST_ROOT/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
export OST_BUILD_WIN64="${OST_BUILD_WIN64:-$OST_ROOT/build/win64}"
export OST_EXE="${OST_EXE:-$OST_BUILD_WIN64/Ostrelle.exe}"
export OST_PROBE="${OST_PROBE:-$OST_BUILD_WIN64/ost_probe.exe}"
export OST_SCREENSHOTS="${OST_SCREENSHOTS:-$OST_ROOT/build/screenshots}"
mkdir -p "$OST_SCREENSHOTS"

_ost_started_wineserver=""
_ost_started_xvfb_pid=""

_ost_log() { echo "[wine-env] $*" >&2; }

# Appends a command to the EXIT trap of the current shell instead of replacing it.
_ost_add_exit_trap() {
    local old
    old="$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")"
    if [ -n "$old" ]; then
        # shellcheck disable=SC2064
        trap "$old; $1" EXIT
    else
        # shellcheck disable=SC2064
        trap "$1" EXIT
    fi
}

# Runs a Windows program; stdin never reaches wine (CI has none, and wine waits on it).
ost_wine() { wine "$@" </dev/null; }

# The prefix is made once: wineboot, then the fonts Debian's wine does not find by itself.
_ost_init_prefix() {
    local stamp="$WINEPREFIX/.ostrelle-ready"
    [ -f "$stamp" ] && return 0
    _ost_log "creating the wine prefix $WINEPREFIX (first time only)"
    mkdir -p "$WINEPREFIX"
    # No display while the prefix is made: nothing to show, and no dialogs to wait on.
    DISPLAY= wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
    if [ -d /usr/share/fonts/truetype/dejavu ]; then
        cp -n /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts/" 2>/dev/null || true
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        _ost_log "wineboot failed to create $WINEPREFIX"
        return 1
    fi
    touch "$stamp"
}

# A persistent server keeps each wine start fast; its output goes nowhere so it holds
# no pipe of ours (ctest and CI wait for every pipe to close).
# A shell that sources this file below one that already did (an end-to-end script
# run by test.sh) shares that server and leaves it alone.
_ost_start_wineserver() {
    if [ "${OST_WINESERVER_OWNER:-}" = "$WINEPREFIX" ]; then
        return 0
    fi
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    _ost_started_wineserver=1
    export OST_WINESERVER_OWNER="$WINEPREFIX"
    # The first start brings up wine's own services; later starts only attach.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# Ends what this shell started.
ost_wine_cleanup() {
    if [ -n "$_ost_started_wineserver" ]; then
        wineserver -k </dev/null >/dev/null 2>&1 || true
        _ost_started_wineserver=""
        unset OST_WINESERVER_OWNER
    fi
    if [ -n "$_ost_started_xvfb_pid" ]; then
        kill "$_ost_started_xvfb_pid" 2>/dev/null || true
        _ost_started_xvfb_pid=""
    fi
}

# Makes sure $DISPLAY names a working X server: keeps the one given, or starts
# Xvfb on a free display number (chosen by Xvfb itself).
ost_ensure_display() {
    if [ -n "${DISPLAY:-}" ]; then
        return 0
    fi
    local screen="${OST_SCREEN:-1280x1024x24}" fifo num
    fifo="$(mktemp -u /tmp/ost-xvfb.XXXXXX)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
    _ost_started_xvfb_pid=$!
    disown "$_ost_started_xvfb_pid" 2>/dev/null || true  # a plain `wait` in the caller must not wait for it
    num=""
    read -r -t 20 num <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$num" ]; then
        _ost_log "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$num"
    _ost_log "started Xvfb on $DISPLAY (pid $_ost_started_xvfb_pid)"
}

# Runs a program inside a virtual desktop window named NAME (default "Ostrelle"),
# so its windows get title bars even without a window manager.
#   ost_wine_desktop [--name NAME] [--size WxH] prog.exe args...
ost_wine_desktop() {
    local name="Ostrelle" size="1024x768"
    while [ $# -gt 0 ]; do
        case "$1" in
            --name) name="$2"; shift 2 ;;
            --size) size="$2"; shift 2 ;;
            *) break ;;
        esac
    done
    wine explorer "/desktop=$name,$size" "$@" </dev/null
}

# Waits until an X window whose title contains NAME exists; prints its id.
ost_wait_x_window() {
    local name="$1" secs="${2:-60}" id=""
    local end=$((SECONDS + secs))
    while [ $SECONDS -lt $end ]; do
        id="$(xdotool search --name "$name" 2>/dev/null | head -n1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# The start-up benchmarks compare Ostrelle.exe with the empty window of bench/.
ost_bench_programs() {
    local f
    for f in Ostrelle.exe ost_empty_window.exe; do
        [ -f "$OST_BUILD_WIN64/$f" ] || {
            echo "$1: $OST_BUILD_WIN64/$f is missing (build the targets Ostrelle and ost_empty_window)" >&2
            exit 1
        }
    done
}

# Windows always has its desktop; Wine starts its desktop process with the first
# program and ends it after the last. A background Notepad (started through CMD, such
# as taskset -c 0, when given) keeps it running until this shell exits.
ost_keep_desktop() {
    "$@" wine notepad.exe </dev/null >/dev/null 2>&1 &
    # shellcheck disable=SC2064
    _ost_add_exit_trap "kill $! 2>/dev/null || true"
    sleep 3
}

# Saves the whole X screen as PNG (or any format ImageMagick knows by the extension).
ost_screenshot() {
    local out="$1"
    mkdir -p "$(dirname "$out")"
    if command -v import >/dev/null 2>&1; then
        import -display "$DISPLAY" -window root "$out"
    else
        xwd -root -silent -display "$DISPLAY" >"${out%.*}.xwd"
    fi
}

# A shell ended by a signal runs its EXIT trap only when the signal is trapped.
[ -n "$(trap -p TERM)" ] || trap 'exit 143' TERM
[ -n "$(trap -p INT)" ] || trap 'exit 130' INT
_ost_add_exit_trap ost_wine_cleanup
_ost_init_prefix
_ost_start_wineserver
