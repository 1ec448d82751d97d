#!/usr/bin/env bash
# Builds Stashwick for 64-bit and 32-bit Windows (Release) and writes what
# users download into build/package/ (or $BUILD_ROOT/package/):
#   Stashwick-<version>-x64-setup.exe     Stashwick-<version>-x86-setup.exe
#   Stashwick-<version>-x64-portable.zip  Stashwick-<version>-x86-portable.zip
#   SHA256SUMS
# Each program's machine type is checked before it is packed. The x64 Release
# tree is the one run.sh uses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

build_root="${BUILD_ROOT:-build}"
out="$build_root/package"
rm -rf "$out"
mkdir -p "$out"

for arch in x64 x86; do
    case $arch in
    x64) dir="$build_root/release" toolchain=cmake/mingw-x86_64.cmake ;;
    x86) dir="$build_root/release-x86" toolchain=cmake/mingw-i686.cmake ;;
    esac
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DSTASHWICK_TESTS=OFF >/dev/null
    # Only this build's artefacts, whatever an earlier version left there.
    rm -rf "$dir/package"
    cmake --build "$dir" -j"$(nproc)" --target setup portable -- --no-print-directory -s
    cp "$dir"/package/Stashwick-*-"$arch"-setup.exe "$dir"/package/Stashwick-*-"$arch"-portable.zip "$out"/
done

(cd "$out" && sha256sum Stashwick-* >SHA256SUMS)
echo "Packages in $out:"
ls -l "$out"
