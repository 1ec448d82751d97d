#!/usr/bin/env bash
# The 32-bit Wine that runs the i686 build. These machines' kernels start no
# 32-bit Linux programs, so Debian's i386 Wine of the host's own Wine version
# runs under QEMU's user-mode emulator, with the host's 64-bit wineserver
# serving it. Nothing is installed on the system: the i386 packages and QEMU
# are unpacked into a private tree, cached outside the source tree (keyed by
# the Wine version) and reused by every later run.
#
#   bash scripts/wine32.sh          prepares the tree (once) and prints its path
#   source scripts/wine32.sh        defines prepare_wine32, wine32_root and
#                                   prepare_wine32_prefix for the other scripts
#
# The tree's `wine` runs a Windows program in $WINEPREFIX, as wine64 does.

# Raised whenever the way the tree is made changes: an older tree is made anew.
wine32_recipe=1

wine32_cache() {
    local home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
    echo "${STASHWICK_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/stashwick}"
}

# The installed 64-bit Wine's version: the i386 side must be the same.
wine32_host_version() {
    dpkg-query -W -f='${Version}' wine64 2>/dev/null
}

# wine32_root: the tree's path for the host's Wine version (made or not).
wine32_root() {
    echo "$(wine32_cache)/wine32-$(wine32_host_version)"
}

wine32_ready() { # root
    [ "$(cat "$1/.stashwick-recipe" 2>/dev/null)" = "$wine32_recipe" ]
}

# Apt with a state of its own: the system's Debian sources plus the same
# archive's backports suite, for amd64 and i386. Neither the system's lists
# nor its architectures change.
wine32_apt_state() { # dir
    local dir="$1" codename uri file
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources" "$dir/preferences"
    rm -f "$dir"/sources/*
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && cp "$file" "$dir/sources/$(basename "$file")"
    done
    [ -f "$dir/sources/sources.list" ] && mv "$dir/sources/sources.list" "$dir/sources/system.list"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # The archive that serves the release itself (its first URI, either form).
    uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v s="$codename" '$1 == "deb" { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i+1) == s) { print $i; exit } }')
    if [ -z "$uri" ]; then
        uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v s="$codename" '
            /^$/ { if (suite && u != "") { print u; exit } suite = 0; u = "" }
            /^URIs:/ { u = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) suite = 1 }
            END { if (suite && u != "") print u }' | head -n 1)
    fi
    [ -n "$uri" ] || { echo "wine32: no Debian source for $codename in /etc/apt" >&2; return 1; }
    printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uri" "$codename" >"$dir/sources/stashwick-backports.sources"
    cat >"$dir/apt.conf" <<EOF
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dir/sources";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$dir/preferences";
APT::Architectures { "amd64"; "i386"; };
APT::Sandbox::User "root";
EOF
}

# When Debian has moved Wine on, the host's pair is brought to the version
# the same lists offer for i386, so that both sides match again.
wine32_match_host() { # apt_config
    local host offered sudo=""
    host=$(wine32_host_version)
    offered=$(APT_CONFIG="$1" apt-cache policy libwine:i386 | awk '/Candidate:/ { print $2 }')
    if [ -z "$offered" ] || [ "$offered" = "(none)" ]; then
        echo "wine32: no i386 Wine in the lists" >&2
        return 1
    fi
    APT_CONFIG="$1" apt-cache show "libwine:i386=$host" >/dev/null 2>&1 && return 0
    echo "wine32: Wine $host is no longer offered; bringing the host's Wine to $offered ($(date +%T))" >&2
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    APT_CONFIG="$1" DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "wine=$offered" "wine64=$offered" "libwine=$offered" "fonts-wine=$offered" >/dev/null
}

wine32_build() { # root
    local root="$1" cache state work version packages deb
    cache=$(wine32_cache)
    state="$cache/apt"
    wine32_apt_state "$state" || return 1
    export APT_CONFIG="$state/apt.conf"
    echo "wine32: reading the package lists ($(date +%T))" >&2
    apt-get update -qq >/dev/null || return 1
    wine32_match_host "$APT_CONFIG" || return 1
    version=$(wine32_host_version)
    root="$(wine32_cache)/wine32-$version"
    # Every i386 package the 32-bit Wine needs that is not part of the
    # system, as apt would install it (the amd64 upgrades it would make as
    # well are left out), plus the X extensions the host's Wine uses too.
    packages=$(apt-get install --simulate --no-install-recommends \
        "wine32:i386=$version" "libwine:i386=$version" \
        libxcomposite1:i386 libxcursor1:i386 libxfixes3:i386 libxi6:i386 libxinerama1:i386 \
        libxrandr2:i386 libxrender1:i386 libxxf86vm1:i386 2>/dev/null |
        awk '$1 == "Inst" && /\[i386\]/ { v = $0; sub(/^[^(]*\(/, "", v); sub(/ .*/, "", v); print $2 "=" v }')
    [ -n "$packages" ] || { echo "wine32: apt found no i386 packages for Wine $version" >&2; return 1; }
    work="$root.partial"
    rm -rf "$work"
    mkdir -p "$work/debs" "$work/root" "$work/qemu"
    echo "wine32: downloading $(echo "$packages" | wc -l) i386 packages and qemu-user ($(date +%T))" >&2
    # shellcheck disable=SC2086
    (cd "$work/debs" && apt-get download -qq $packages "qemu-user/$(. /etc/os-release && echo "$VERSION_CODENAME")-backports") ||
        return 1
    for deb in "$work"/debs/*.deb; do
        case "$(basename "$deb")" in
        qemu-user_*) dpkg-deb -x "$deb" "$work/qemu" ;;
        *) dpkg-deb -x "$deb" "$work/root" ;;
        esac
    done || return 1
    # Of QEMU only the i386 emulator (the package holds every architecture's).
    install -D -m 755 "$work/qemu/usr/bin/qemu-i386" "$work/root/usr/bin/qemu-i386" || return 1
    rm -rf "$work/debs" "$work/qemu" "$work/root/usr/share/doc" "$work/root/usr/share/man" \
        "$work/root/usr/share/locale"
    # What libwine's install script does: a builtin zlib1.dll made from MinGW's.
    local pair in out
    for pair in i686:i386 x86_64:x86_64; do
        in="/usr/${pair%%:*}-w64-mingw32/lib/zlib1.dll"
        out="$work/root/usr/lib/i386-linux-gnu/wine/${pair#*:}-windows/zlib1.dll"
        if [ ! -f "$in" ] || [ ! -d "$(dirname "$out")" ]; then continue; fi
        {
            head -c 64 "$in"
            printf 'Wine builtin DLL'
            printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
            tail -c +97 "$in"
        } >"$out"
    done
    echo 'include /etc/ld.so.conf.d/*.conf' >"$work/root/etc/ld.so.conf"
    ldconfig -r "$work/root" || return 1
    # Wine starts every process through its preloader (Debian ships none):
    # here the preloader is QEMU, whose -L makes the tree the i386 side's /.
    cat >"$work/root/usr/lib/wine/wine-preloader" <<'EOF'
#!/bin/sh
r=${0%/usr/lib/wine/wine-preloader}; exec "$r/usr/bin/qemu-i386" -L "$r" "$@"
EOF
    cat >"$work/root/wine" <<'EOF'
#!/bin/sh
# Runs a Windows program with the 32-bit Wine of this tree, served by the
# host's wineserver of the same version.
r=$(cd "$(dirname "$0")" && pwd)
export WINESERVER="${WINESERVER:-/usr/lib/wine/wineserver}"
exec "$r/usr/lib/wine/wine-preloader" "$r/usr/lib/wine/wine" "$@"
EOF
    chmod 755 "$work/root/usr/lib/wine/wine-preloader" "$work/root/wine"
    echo "$wine32_recipe" >"$work/root/.stashwick-recipe"
    rm -rf "$root"
    mv "$work/root" "$root" && rmdir "$work"
}

# prepare_wine32: makes the tree unless the cache has it, and exports
# WINE32_ROOT. Safe to run from several processes at once.
prepare_wine32() {
    local root cache
    cache=$(wine32_cache)
    mkdir -p "$cache" || return 1
    root=$(wine32_root)
    if ! wine32_ready "$root"; then
        (
            flock 9
            wine32_ready "$(wine32_root)" || wine32_build "$(wine32_root)"
        ) 9>"$cache/wine32.lock" || { echo "wine32: could not prepare the 32-bit Wine" >&2; return 1; }
        root=$(wine32_root)
    fi
    export WINE32_ROOT="$root"
}

# prepare_wine32_prefix DIR: makes (once) and selects a 32-bit Wine prefix,
# with the fonts of the 64-bit ones, and the text-file association that
# opening a clip needs. Wine registers `.txt` through its HTML engine, which
# the prefixes leave out (it would ask to download one), so it is added here.
prepare_wine32_prefix() {
    prepare_wine32 || return 1
    export WINEPREFIX="$1" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
    export WINESERVER=/usr/lib/wine/wineserver
    local wine="$WINE32_ROOT/wine"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$wine" wineboot --init >/dev/null 2>&1 || true
        "$WINESERVER" -w || true
    fi
    local reg="$WINEPREFIX/drive_c/windows/stashwick-txt.reg"
    if ! grep -q '^\[Software\\\\Classes\\\\.txt\]' "$WINEPREFIX/system.reg"; then
        printf 'REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.txt]\n@="txtfile"\n"Content Type"="text/plain"\n' >"$reg"
        "$wine" regedit /S 'C:\windows\stashwick-txt.reg' >/dev/null 2>&1
        "$WINESERVER" -w
        rm -f "$reg"
    fi
    STASHWICK_WINE="$wine" prepare_fonts
    grep -q '^\[Software\\\\Classes\\\\.txt\]' "$WINEPREFIX/system.reg" ||
        { echo "wine32: the prefix $WINEPREFIX has no .txt association" >&2; return 1; }
    grep -q '^\[Software\\\\Classes\\\\txtfile\\\\shell\\\\open\\\\command\]' "$WINEPREFIX/system.reg" ||
        { echo "wine32: the prefix $WINEPREFIX has no text-file command" >&2; return 1; }
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -uo pipefail
    prepare_wine32 || exit 1
    echo "$WINE32_ROOT"
fi
