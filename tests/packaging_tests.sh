#!/usr/bin/env bash
# Installation on a desktop, in three parts:
#   packaging_tests.sh validate|install|deb BUILD_DIR HAS_PROGRAM
#   packaging_tests.sh hardening PROGRAM   (the deb part's check of its program, alone)
# validate: the installed desktop entry and AppStream metadata pass the freedesktop tools;
# install:  `cmake --install` puts every file where a desktop looks for it, and no file
#           that belongs to the Debian package alone;
# deb:      cpack makes a Debian package, clean for lintian at its most pedantic, whose
#           program is hardened as Debian's are and starts from an extracted root.
# Exit status 77 means skipped (a tool or the game program is missing). CMAKE and CPACK
# name the tools of the build, when the test runner sets them.
set -euo pipefail

part=$1
build=$2
has_program=${3:-0}
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}
sizes=(16 22 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "skipped: $*"
    exit 77
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/alignix-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

install_into() {
    "$cmake" --install "$build" --prefix "$1" >"$scratch/install.log" 2>&1 ||
        fail "cmake --install: $(cat "$scratch/install.log")"
}

# The keys a desktop needs, with the values it must find.
check_desktop_keys() {
    local file=$1
    local key
    # The window's class, which the program sets, ties its windows to this entry.
    for key in "Type=Application" "Name=Alignix" "Exec=alignix" "Icon=alignix" "Terminal=false" \
        "Categories=Game;BoardGame;" "StartupWMClass=org.alignix.Alignix"; do
        grep -qxF "$key" "$file" || fail "$file lacks the line $key"
    done
    grep -q '^Comment=.' "$file" || fail "$file has no English Comment"
    grep -q '^Comment\[fr\]=.' "$file" || fail "$file has no French Comment"
}

# The metadata must name the desktop entry it describes.
check_metainfo_ids() {
    local file=$1
    grep -qF '<id>org.alignix.Alignix</id>' "$file" || fail "$file: id is not org.alignix.Alignix"
    grep -qF '<launchable type="desktop-id">org.alignix.Alignix.desktop</launchable>' "$file" ||
        fail "$file: launchable is not the desktop entry"
    grep -qF '<content_rating type="oars-1.1"' "$file" || fail "$file: no OARS 1.1 rating"
    grep -qF '<project_license>MIT</project_license>' "$file" || fail "$file: project licence"
    grep -q 'MIT License' "$2" || fail "$2 is not the MIT licence the metadata names"
}

part_validate() {
    local prefix=$scratch/prefix missing=()
    install_into "$prefix"
    local desktop=$prefix/share/applications/org.alignix.Alignix.desktop
    local metainfo=$prefix/share/metainfo/org.alignix.Alignix.metainfo.xml
    check_desktop_keys "$desktop"
    check_metainfo_ids "$metainfo" "$prefix/share/doc/alignix/copyright"
    if command -v desktop-file-validate >/dev/null; then
        local report
        report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
        [[ -z $report ]] || fail "desktop-file-validate: $report"
    else
        missing+=(desktop-file-validate)
    fi
    if command -v appstreamcli >/dev/null; then
        # The tree check also finds the desktop entry the metadata launches.
        appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
        appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree"
    else
        missing+=(appstreamcli)
    fi
    [[ ${#missing[@]} -eq 0 ]] || skip "not installed: ${missing[*]}"
}

part_install() {
    local prefix=$scratch/prefix
    install_into "$prefix"
    local expected=(
        share/applications/org.alignix.Alignix.desktop
        share/metainfo/org.alignix.Alignix.metainfo.xml
        share/man/man6/alignix.6.gz
        share/doc/alignix/copyright
    )
    local n
    for n in "${sizes[@]}"; do expected+=("share/icons/hicolor/${n}x${n}/apps/alignix.png"); done
    if [[ $has_program == 1 ]]; then expected+=(bin/alignix); fi
    local f
    for f in "${expected[@]}"; do [[ -f $prefix/$f ]] || fail "not installed: $f"; done
    if [[ $has_program == 1 ]]; then
        [[ -x $prefix/bin/alignix ]] || fail "bin/alignix is not executable"
    fi
    local unexpected
    unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort |
        comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
    [[ -z $unexpected ]] || fail "installed but not expected: $unexpected"

    if command -v file >/dev/null; then
        for n in "${sizes[@]}"; do
            f=$prefix/share/icons/hicolor/${n}x${n}/apps/alignix.png
            file -b "$f" | grep -q "^PNG image data, $n x $n," || fail "$f: $(file -b "$f")"
        done
    fi

    check_gzip "$prefix/share/man/man6/alignix.6.gz"
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$prefix/share/doc/alignix/copyright" || fail "copyright is not in Debian's copyright format"

    local man=$scratch/alignix.6 warnings
    zcat "$prefix/share/man/man6/alignix.6.gz" >"$man"
    if command -v groff >/dev/null; then
        warnings=$(groff -man -Tutf8 -ww -z "$man" 2>&1)
        [[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"
        local text
        # groff writes \- as a minus sign, U+2212.
        text=$(groff -man -Tutf8 -P-cbou "$man" 2>/dev/null | sed 's/\xe2\x88\x92/-/g')
        local section
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS MOUSE KEYBOARD FILES ENVIRONMENT "EXIT STATUS"; do
            grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
        done
        # Its option entries are checked against the program's table of options in
        # command_line_tests.
        for section in Classique Moyen Grand Personnaliser Quitter "Graphics error" \
            integer sharp F11 Alt+Enter \
            '$XDG_CONFIG_HOME/alignix/alignix.conf' '~/.config/alignix/alignix.conf'; do
            grep -qF -- "$section" <<<"$text" || fail "the manual page does not mention $section"
        done
    fi
}

# Compressed as Debian asks (gzip -9n): best compression, no file name, no time.
check_gzip() {
    local header
    header=$(od -An -tx1 -N10 "$1" | tr -d ' \n')
    [[ $header =~ ^1f8b08(..)(........)(..) ]] || fail "$1 is not gzip: $header"
    [[ ${BASH_REMATCH[1]} == 00 && ${BASH_REMATCH[2]} == 00000000 && ${BASH_REMATCH[3]} == 02 ]] ||
        fail "$1 is not compressed with gzip -9n (header $header)"
}

# Runs a program for a few seconds with no display and the given VAR=value settings;
# prints its exit status (124: still running when the timeout stopped it).
run_without_display() {
    local program=$1 rc=0
    shift
    # The window it would remember goes to the scratch folder, never the user's.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME="$scratch/config" "$@" \
        timeout -k 2 3 "$program" >"$scratch/out" 2>"$scratch/err" </dev/null || rc=$?
    echo "$rc"
}

part_deb() {
    [[ $has_program == 1 ]] || skip "the game program is not built (ALIGNIX_WITH_SDL is off)"
    command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
    [[ -f $build/CPackConfig.cmake ]] || fail "no CPackConfig.cmake in $build"

    "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$scratch/cpack.log")"
    local debs=("$scratch"/pkg/alignix_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single alignix_*.deb: $(ls "$scratch/pkg")"
    local deb=${debs[0]} info
    info=$(dpkg-deb -I "$deb")
    grep -qx ' Package: alignix' <<<"$info" || fail "package name: $info"
    grep -qx ' Section: games' <<<"$info" || fail "section: $info"
    local root=$scratch/root
    dpkg-deb -x "$deb" "$root"
    local f
    # Games go to /usr/games in a Debian package.
    for f in usr/games/alignix usr/share/applications/org.alignix.Alignix.desktop \
        usr/share/metainfo/org.alignix.Alignix.metainfo.xml usr/share/man/man6/alignix.6.gz \
        usr/share/icons/hicolor/256x256/apps/alignix.png usr/share/doc/alignix/copyright \
        usr/share/doc/alignix/changelog.Debian.gz usr/share/lintian/overrides/alignix; do
        [[ -f $root/$f ]] || fail "the package lacks /$f"
    done
    check_gzip "$root/usr/share/doc/alignix/changelog.Debian.gz"
    zcat "$root/usr/share/doc/alignix/changelog.Debian.gz" | head -1 |
        grep -qE '^alignix \([0-9]+\.[0-9]+\.[0-9]+-[0-9]+\) unstable; urgency=medium$' ||
        fail "changelog.Debian.gz: first line: $(zcat "$root/usr/share/doc/alignix/changelog.Debian.gz" | head -1)"
    [[ ! -e $root/usr/bin ]] || fail "the package has /usr/bin: $(ls -A "$root/usr/bin")"

    # The maintainer is the one the build names, and the changelog's last entry is this
    # very version.
    local maintainer version
    maintainer=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    [[ -n $maintainer ]] || fail "no maintainer in $build/CPackConfig.cmake"
    grep -qxF " Maintainer: $maintainer" <<<"$info" || fail "maintainer is not $maintainer: $info"
    version=$(dpkg-deb -f "$deb" Version)
    [[ $version == *-* ]] || fail "version $version has no Debian revision"
    zcat "$root/usr/share/doc/alignix/changelog.Debian.gz" | head -1 | grep -qF "alignix ($version) " ||
        fail "the changelog's last entry is not $version"
    # The metadata's newest release is this version, on the day of the changelog's entry.
    local day release
    day=$(zcat "$root/usr/share/doc/alignix/changelog.Debian.gz" | sed -n 's/^ -- .*>  //p' | head -1)
    day=$(date -u -d "$day" +%F) || fail "the changelog's last entry has no date"
    release=$(grep -o '<release version="[^"]*" date="[^"]*"' \
        "$root/usr/share/metainfo/org.alignix.Alignix.metainfo.xml" | head -1)
    [[ $release == "<release version=\"${version%-*}\" date=\"$day\"" ]] ||
        fail "the metadata's newest release is not ${version%-*} of $day: $release"

    local dep depends
    depends=$(grep '^ Depends:' <<<"$info") || fail "no Depends: $info"
    local needs=(libc6 libsdl2-2.0-0)
    # The linker keeps libpng only if the program calls it.
    if command -v readelf >/dev/null && readelf -d "$root/usr/games/alignix" | grep -q 'NEEDED.*libpng16'; then
        needs+=(libpng16-16)
    fi
    for dep in "${needs[@]}"; do
        grep -qE "[ ,]$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done

    # With no display the game ends at once with the graphics error (or, should it find
    # a screen after all, waits at its menu until the timeout stops it).
    local rc
    rc=$(run_without_display "$root/usr/games/alignix")
    if [[ $rc == 1 ]]; then
        grep -q '^Graphics error: .' "$scratch/out" || fail "status 1 without the graphics error: $(cat "$scratch/out" "$scratch/err")"
    elif [[ $rc != 124 ]]; then
        fail "no display: status $rc: $(cat "$scratch/out" "$scratch/err")"
    fi
    # On an invisible screen asked for by name it must wait at the menu.
    rc=$(run_without_display "$root/usr/games/alignix" SDL_VIDEODRIVER=dummy)
    [[ $rc == 124 ]] || fail "SDL_VIDEODRIVER=dummy: status $rc, not waiting at the menu: $(cat "$scratch/out" "$scratch/err")"

    local missing=()
    if command -v hardening-check >/dev/null; then
        check_hardening "$root/usr/games/alignix"
    else
        missing+=("hardening-check (devscripts)")
    fi
    # Debian's own checks, down to the pedantic ones: not a tag (overrides aside).
    if command -v lintian >/dev/null; then
        local report status=0
        report=$(lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" 2>&1) || status=$?
        [[ $status == 0 ]] && ! grep -qE '^[EWIPX]: ' <<<"$report" || fail "lintian (status $status): $report"
    else
        missing+=(lintian)
    fi
    [[ ${#missing[@]} -eq 0 ]] || skip "not installed: ${missing[*]} (the package passed the other checks)"
}

# The protections Debian's build flags give, each found in the packaged program. Control
# flow protection is marked in a program only when every object linked into it is, the C
# library's start files included; where they are not (Debian 12), the program is built
# with it all the same, and that one answer is not asked for.
check_hardening() {
    local program=$1 options=() report status=0 check
    readelf -n "$(${CC:-cc} -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' ||
        options+=(--nocfprotection)
    report=$(hardening-check "${options[@]}" "$program" 2>&1) || status=$?
    [[ $status == 0 ]] || fail "hardening-check (status $status): $report"
    for check in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
        "Read-only relocations" "Immediate binding"; do
        grep -qE "^ $check: yes" <<<"$report" || fail "hardening-check: $check is not yes: $report"
    done
}

case $part in
    validate) part_validate ;;
    install) part_install ;;
    deb) part_deb ;;
    hardening) check_hardening "$build" ;;
    *) fail "unknown part $part" ;;
esac
echo "ok: $part"
