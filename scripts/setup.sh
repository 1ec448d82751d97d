#!/usr/bin/env bash
# Installs what building, running and testing Stashwick need on Debian:
# the MinGW-w64 cross compilers, Wine, virtual displays with a window manager,
# CMake, GoogleTest's sources and NSIS. Does nothing when all of it is there.
set -euo pipefail

packages=(
    cmake make g++ googletest
    g++-mingw-w64-x86-64 g++-mingw-w64-i686
    wine wine64
    # The fonts Wine ships itself (among them the MS Sans Serif the windows
    # ask for): what the program draws text with then does not depend on
    # which fonts the machine has. Wine without any font crashes in dialogs.
    fonts-wine
    # A font with CJK glyphs, which Wine lacks: the prefixes map the Windows
    # names of Wine's fallback fonts to it (display.sh).
    fonts-wqy-microhei
    xvfb openbox x11-utils imagemagick
    # A nested X server: the display of two monitors some tests need.
    xserver-xephyr
    # makensis, with its x86 and amd64 stubs: the installers.
    nsis
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
