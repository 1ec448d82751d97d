#!/usr/bin/env bash
# Runs one Windows executable under Wine's 64-bit loader (the 32-bit one cannot
# start on these machines). CTest uses it as the cross-compiling emulator.
# When a run fails, a screenshot of the display is left beside the executable.
set -u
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
/usr/lib/wine/wine64 "$exe" "$@"
rc=$?
if [ $rc -ne 0 ] && [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    shot="${exe%.exe}-failure.png"
    import -window root "$shot" 2>/dev/null && echo "screenshot of the display: $shot"
fi
exit $rc
