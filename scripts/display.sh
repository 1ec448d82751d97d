# Sourced by run.sh and test.sh: gives Wine an X display with a window manager.
# Without a window manager Wine cannot raise or activate windows as a desktop
# does, so keystrokes and clicks reach the wrong window.

# start_virtual_display: starts Xvfb on a free display number with openbox in
# it, exports DISPLAY, and stops both when the calling script exits.
start_virtual_display() {
    local fifo pid_x
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    pid_x=$!
    local num
    read -r num <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$num"
    openbox >/dev/null 2>&1 &
    local pid_wm=$!
    # shellcheck disable=SC2064
    trap "kill $pid_wm $pid_x 2>/dev/null || true" EXIT
    # Openbox needs a moment to take over the root window.
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# prepare_wine_prefix DIR: makes (once) and selects a 64-bit Wine prefix.
# Without winemenubuilder, shortcuts made in the prefix (the installer's
# Start-menu entry) never reach the host's own menus.
prepare_wine_prefix() {
    export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver -w || true
    fi
}
