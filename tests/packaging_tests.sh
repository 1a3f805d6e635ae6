#!/usr/bin/env bash
# Installation on a desktop, in three parts:
#   packaging_tests.sh validate|install|deb BUILD_DIR HAS_PROGRAM
# validate: the installed desktop entry and AppStream metadata pass the freedesktop tools;
# install:  `cmake --install` puts every file where a desktop looks for it;
# deb:      cpack makes a Debian package whose program starts from an extracted root.
# Exit status 77 means skipped (a tool or the game program is missing). CMAKE and CPACK
# name the tools of the build, when the test runner sets them.
set -euo pipefail

part=$1
build=$2
has_program=$3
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
    for key in "Type=Application" "Name=Alignix" "Exec=alignix" "Icon=alignix" "Terminal=false" \
        "Categories=Game;BoardGame;"; do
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
        share/man/man6/alignix.6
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

    local man=$prefix/share/man/man6/alignix.6 warnings
    if command -v groff >/dev/null; then
        warnings=$(groff -man -Tutf8 -ww -z "$man" 2>&1)
        [[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"
        local text
        text=$(groff -man -Tutf8 -P-cbou "$man" 2>/dev/null)
        local section
        for section in NAME SYNOPSIS DESCRIPTION MOUSE FILES "EXIT STATUS"; do
            grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
        done
        for section in Classique Moyen Grand Personnaliser Quitter "Graphics error"; do
            grep -qF "$section" <<<"$text" || fail "the manual page does not mention $section"
        done
    fi
}

# Runs a program for a few seconds with no display and the given VAR=value settings;
# prints its exit status (124: still running when the timeout stopped it).
run_without_display() {
    local program=$1 rc=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ALIGNIX_VIDEO "$@" \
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
    for f in usr/bin/alignix usr/share/applications/org.alignix.Alignix.desktop \
        usr/share/metainfo/org.alignix.Alignix.metainfo.xml usr/share/man/man6/alignix.6 \
        usr/share/icons/hicolor/256x256/apps/alignix.png usr/share/doc/alignix/copyright; do
        [[ -f $root/$f ]] || fail "the package lacks /$f"
    done

    local dep depends
    depends=$(grep '^ Depends:' <<<"$info") || fail "no Depends: $info"
    local needs=(libc6 libsdl2-2.0-0)
    # The linker keeps libpng only if the program calls it.
    if command -v readelf >/dev/null && readelf -d "$root/usr/bin/alignix" | grep -q 'NEEDED.*libpng16'; then
        needs+=(libpng16-16)
    fi
    for dep in "${needs[@]}"; do
        grep -qE "[ ,]$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done

    # With no display the game ends at once with the graphics error (or, should it find
    # a screen after all, waits at its menu until the timeout stops it).
    local rc
    rc=$(run_without_display "$root/usr/bin/alignix")
    if [[ $rc == 1 ]]; then
        grep -q '^Graphics error: .' "$scratch/out" || fail "status 1 without the graphics error: $(cat "$scratch/out" "$scratch/err")"
    elif [[ $rc != 124 ]]; then
        fail "no display: status $rc: $(cat "$scratch/out" "$scratch/err")"
    fi
    # On an invisible screen asked for by name it must wait at the menu.
    rc=$(run_without_display "$root/usr/bin/alignix" SDL_VIDEODRIVER=dummy)
    [[ $rc == 124 ]] || fail "SDL_VIDEODRIVER=dummy: status $rc, not waiting at the menu: $(cat "$scratch/out" "$scratch/err")"
    # The headless screen stops a program that polls for input nobody gives, which is
    # proof enough that it reached the menu.
    rc=$(run_without_display "$root/usr/bin/alignix" ALIGNIX_VIDEO=headless)
    if [[ $rc != 124 ]]; then
        grep -q 'status reads .* past the limit' "$scratch/err" ||
            fail "ALIGNIX_VIDEO=headless: status $rc, not waiting at the menu: $(cat "$scratch/out" "$scratch/err")"
    fi
}

case $part in
    validate) part_validate ;;
    install) part_install ;;
    deb) part_deb ;;
    *) fail "unknown part $part" ;;
esac
echo "ok: $part"
