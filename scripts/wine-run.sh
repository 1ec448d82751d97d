#!/usr/bin/env bash
# Runs one Windows executable under Wine: the 64-bit loader, or with --win32
# first the 32-bit Wine that wine32.sh prepares. CTest uses it as the
# cross-compiling emulator. When a run fails, a screenshot of the display is
# left beside the executable.
set -u
wine=/usr/lib/wine/wine64
if [ "${1:-}" = "--win32" ]; then
    shift
    # shellcheck source=wine32.sh
    source "$(dirname "$0")/wine32.sh"
    wine32_ready "$(wine32_root)" || {
        echo "no 32-bit Wine prepared: run bash scripts/wine32.sh" >&2
        exit 1
    }
    wine="$(wine32_root)/wine"
    export WINESERVER=/usr/lib/wine/wineserver
    # Tests that try a pace (so many copies a second) learn that the
    # program runs emulated, several times slower than on a machine of its
    # own, and scale the pace to it.
    export STASHWICK_EMULATED=1
fi
exe="$1"
shift
if [ -z "${WINEPREFIX:-}" ]; then
    dir=$(cd "$(dirname "$exe")" && pwd)
    while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
    export WINEPREFIX="$dir/wineprefix"
fi
# No debugger: a test that crashes ends at once instead of waiting in one. No
# menu builder: the Start-menu shortcuts of the installer tests stay out of
# the host's own menus.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
"$wine" "$exe" "$@"
rc=$?
if [ $rc -ne 0 ] && [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    shot="${exe%.exe}-failure.png"
    import -window root "$shot" 2>/dev/null && echo "screenshot of the display: $shot"
fi
exit $rc
