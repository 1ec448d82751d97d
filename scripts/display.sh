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
