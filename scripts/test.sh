#!/usr/bin/env bash
# Builds everything and runs every test: the portable code natively, the
# Windows code under Wine (x86_64) in a virtual display, and the end-to-end
# driver against the real Stashwick.exe. The i686 build is compiled only.
# BUILD_ROOT (default: build) selects the build trees; extra arguments go to
# the Wine ctest run (for example -R wine_clips).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh || exit 1
# shellcheck source=display.sh
source scripts/display.sh

build_root="${BUILD_ROOT:-build}"
jobs=$(nproc)

configure_and_build() { # dir [cmake args...]
    local dir="$1"
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null || return 1
    cmake --build "$dir" -j"$jobs" -- --no-print-directory -s || return 1
}

failed=0
configure_and_build "$build_root/native" || exit 1
configure_and_build "$build_root/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake || exit 1
configure_and_build "$build_root/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DSTASHWICK_TESTS=OFF || exit 1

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

if [ $failed -ne 0 ]; then
    echo "Some tests failed."
else
    echo "All tests passed."
fi
exit $failed
