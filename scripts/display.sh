# Sourced by run.sh and test.sh: gives Wine an X display with a window manager.
# Without a window manager Wine cannot raise or activate windows as a desktop
# does, so keystrokes and clicks reach the wrong window.

# The processes the functions below started, stopped when the calling script
# exits.
display_pids=""
stop_displays() {
    # shellcheck disable=SC2086
    [ -n "$display_pids" ] && kill $display_pids 2>/dev/null
    display_pids=""
}

# start_x_server VAR SERVER [ARGS...]: starts an X server on a free display
# number and sets VAR to its name (":N").
start_x_server() {
    local var="$1" fifo num
    shift
    trap stop_displays EXIT
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    "$@" -displayfd 3 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    display_pids="$display_pids $!"
    read -r num <"$fifo"
    rm -f "$fifo"
    printf -v "$var" ':%s' "$num"
}

# start_window_manager DISPLAY: openbox on that display, once it has taken
# over the root window.
start_window_manager() {
    DISPLAY="$1" openbox >/dev/null 2>&1 &
    display_pids="$display_pids $!"
    for _ in $(seq 50); do
        DISPLAY="$1" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# start_virtual_display: starts Xvfb on a free display number with openbox in
# it, exports DISPLAY, and stops both when the calling script exits.
start_virtual_display() {
    local display
    start_x_server display Xvfb -screen 0 1280x1024x24
    export DISPLAY="$display"
    start_window_manager "$DISPLAY"
}

# start_two_monitor_display: a display with two monitors side by side, a
# 1280x1024 primary at (0,0) and a 1024x768 monitor at (1280,0), with
# openbox in it; sets TWO_MONITOR_DISPLAY to its name and stops it when the
# calling script exits. Wine sees the monitors of a display through
# Xinerama when it has no RandR, so the display is a nested X server with
# Xinerama over two screens (inside a private Xvfb, so that it opens no
# window on the user's own display).
start_two_monitor_display() {
    local host
    start_x_server host Xvfb -screen 0 2304x1024x24
    DISPLAY="$host" start_x_server TWO_MONITOR_DISPLAY Xephyr +xinerama -extension RANDR \
        -screen 1280x1024 -screen 1024x768
    start_window_manager "$TWO_MONITOR_DISPLAY"
}

# run_on_two_monitors COMMAND...: runs the command on the display of two
# monitors (started on the first call) in a Wine server of its own there,
# since a Wine server keeps the display it started on; the prefix's server
# is stopped before and after.
run_on_two_monitors() {
    local rc
    /usr/lib/wine/wineserver -k 2>/dev/null && /usr/lib/wine/wineserver -w
    [ -n "${TWO_MONITOR_DISPLAY:-}" ] || start_two_monitor_display
    DISPLAY="$TWO_MONITOR_DISPLAY" "$@"
    rc=$?
    /usr/lib/wine/wineserver -k 2>/dev/null && /usr/lib/wine/wineserver -w
    return $rc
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
    prepare_fonts
}

# prepare_fonts: the windows draw with the fonts setup.sh installs, entered
# in the prefix's font list by path, so that Wine loads them whatever
# fontconfig shows: Wine's own fonts (Debian's Wine does not look in their
# folder by itself) and a CJK font. Wine falls back for characters a font
# lacks to fonts it names as Windows does (SimSun, MS UI Gothic, ...), which
# it does not ship: those names are mapped to the CJK font. STASHWICK_WINE
# names the Wine that runs in the prefix (default: the 64-bit one).
prepare_fonts() {
    local marker="$WINEPREFIX/drive_c/windows/stashwick-fonts.reg"
    [ -f "$marker" ] && return 0
    local cjk="" family="" candidate file name
    for candidate in /usr/share/fonts/truetype/wqy/wqy-microhei.ttc:"WenQuanYi Micro Hei" \
        /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc:"Noto Sans CJK SC"; do
        if [ -f "${candidate%%:*}" ]; then
            cjk="${candidate%%:*}" family="${candidate#*:}"
            break
        fi
    done
    {
        echo "REGEDIT4"
        echo
        echo "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]"
        for file in /usr/share/wine/fonts/*.ttf $cjk; do
            [ -f "$file" ] || continue
            echo "\"Stashwick $(basename "$file") (TrueType)\"=\"Z:${file//\//\\\\}\""
        done
        if [ -n "$cjk" ]; then
            echo
            echo "[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]"
            for name in "SimSun" "NSimSun" "MS UI Gothic" "MS Gothic" "MS PGothic" "PMingLiU" \
                "MingLiU" "Gulim" "Yu Gothic UI" "Microsoft YaHei UI" "Microsoft JhengHei UI" \
                "Malgun Gothic"; do
                echo "\"$name\"=\"$family\""
            done
        fi
    } >"$marker.tmp"
    "${STASHWICK_WINE:-/usr/lib/wine/wine64}" regedit /S 'C:\windows\stashwick-fonts.reg.tmp' >/dev/null 2>&1 &&
        /usr/lib/wine/wineserver -w && mv "$marker.tmp" "$marker"
}
