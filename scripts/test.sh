#!/usr/bin/env bash
# Builds everything and runs every test: the portable code natively, the
# Windows code under Wine in a virtual display, x86_64 and then i686 (under
# the 32-bit Wine of wine32.sh), with the end-to-end driver against each
# real Stashwick.exe. BUILD_ROOT (default: build) selects the build trees;
# extra arguments go to both Wine ctest runs (for example -R wine_clips).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh || exit 1
# shellcheck source=display.sh
source scripts/display.sh
# shellcheck source=wine32.sh
source scripts/wine32.sh

build_root="${BUILD_ROOT:-build}"
jobs=$(nproc)

configure_and_build() { # dir [cmake args...]
    local dir="$1"
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null || return 1
    cmake --build "$dir" -j"$jobs" -- --no-print-directory -s || return 1
}

# The 32-bit build, the product's main target: its Wine runs emulated, so it
# is prepared (once per Wine version, then from the cache) while the trees
# build, and its tests run after the 64-bit ones in a prefix of their own.
win32_prepare() {
    local log="$build_root/wine32-prepare.log"
    mkdir -p "$build_root"
    (prepare_wine32_prefix "$root/$build_root/win32/wineprefix" >"$log" 2>&1 ||
        { cat "$log" >&2; exit 1; }) &
    win32_preparing=$!
}
win32_build() {
    configure_and_build "$build_root/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
}
win32_test() {
    local start=$SECONDS rc=0
    wait "$win32_preparing" || { echo "The 32-bit Wine could not be prepared."; return 1; }
    prepare_wine32_prefix "$root/$build_root/win32/wineprefix" || return 1
    (cd "$build_root/win32" && ctest --output-on-failure --timeout 900 "$@") || rc=1
    "$WINESERVER" -k 2>/dev/null || true
    echo "The 32-bit tests took $((SECONDS - start)) s."
    return $rc
}

failed=0
win32_prepare
configure_and_build "$build_root/native" || exit 1
configure_and_build "$build_root/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake || exit 1
win32_build || exit 1

(cd "$build_root/native" && ctest --output-on-failure) || failed=1

if [ -z "${DISPLAY:-}" ] || [ -n "${CI:-}" ]; then
    start_virtual_display
fi
prepare_wine_prefix "$root/$build_root/win64/wineprefix"
(cd "$build_root/win64" && ctest --output-on-failure --timeout 600 "$@") || failed=1
/usr/lib/wine/wineserver -k 2>/dev/null || true
# The end-to-end tests that need two monitors, again on a display that has them.
if [ $# -eq 0 ] || [[ "$*" == *e2e* ]]; then
    GTEST_FILTER='MonitorsTest.*' run_on_two_monitors ctest --test-dir "$build_root/win64" \
        --output-on-failure --timeout 600 -R '^e2e$' || failed=1
fi
win32_test "$@" || failed=1

if [ $failed -ne 0 ]; then
    echo "Some tests failed."
else
    echo "All tests passed."
fi
exit $failed
