#!/usr/bin/env bash
# Builds Stashwick and starts it. On Windows the built program just runs; on
# Linux it runs under Wine in a prefix of its own that outlives the build, so
# the user's clips and settings survive. Without a display a virtual one
# (Xvfb with openbox) is started and its number printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

case "$(uname -s)" in
MINGW* | MSYS* | CYGWIN*)
    cmake -S . -B build/windows -DSTASHWICK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
    cmake --build build/windows -j
    exec build/windows/app/Stashwick.exe
    ;;
esac

bash scripts/setup.sh
# shellcheck source=display.sh
source scripts/display.sh
cmake -S . -B build/release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DSTASHWICK_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" -- --no-print-directory -s

if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display
    echo "No display found: Stashwick runs in a virtual one, DISPLAY=$DISPLAY"
fi
prepare_wine_prefix "${STASHWICK_WINEPREFIX:-$HOME/.local/share/stashwick/wineprefix}"
echo "Starting Stashwick (Wine prefix $WINEPREFIX)"
/usr/lib/wine/wine64 build/release/app/Stashwick.exe
