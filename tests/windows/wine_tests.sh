#!/bin/bash
# The Windows program as a player meets it: alignix.exe under Wine in a virtual X server
# with a window manager (openbox), driven by xdotool and looked at by screenshots, at
# scale 2 (window pixel = 2 x screen pixel) as on Linux. One scratch Wine prefix for the
# whole run.
#
#     wine_tests.sh <alignix.exe> [<alignix-tour>]
#
# A window program needing no DLL of its own; --help, --version and a bad option from a
# console; the window's menu pixel for pixel as the headless screen shows it (the tour's
# menu.png, drawn by the native alignix-tour when given, else the README's copy in
# docs/); a right click's bubble; "Classique" and a cross; "Quitter" and the close button
# end with status 0; the window's size is kept in %APPDATA%\Alignix\alignix.conf and
# comes back, and the window cannot be made smaller than 640 x 480; no display gives
# "Graphics error: ..." on a console, and without a console a start that fails says why
# in a message box; messages about the remembered window's file write its path as
# Windows does; with --lang en the menu is the tour's English one, and still at the next
# start without the option.
#
# Exit 0 passed, 1 failed, 77 skipped (no Wine, Xvfb, xdotool, openbox, wmctrl or
# ImageMagick). Every wait is bounded and the game runs under a timeout.
# ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there.
set -u

exe=$1
tour=${2:-}
shot_prefix=windows-
# The session starts "$game" "$@": Wine with the program as its first argument. A new
# prefix's first start may be slow on a loaded machine.
game=wine
window_wait=60
source "$(dirname "$0")/../support/desktop_session.sh"
source "$(dirname "$0")/../support/classique_screen.sh"
for tool in wine wineboot wineserver $desktop_tools; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not installed"; exit 77; }
done
[ -f "$exe" ] || { echo "FAIL: no program at $exe"; exit 1; }

# A prefix of the run's own, quiet, without the .NET and HTML engines Wine would offer to
# fetch; its server ends with the run.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_cleanup() {
    wineserver -k 2>/dev/null
    desktop_cleanup
}
trap wine_cleanup EXIT

# A screen with room round a window at scale 2: on 1280 x 1024 the decorated window is
# wider than the screen, and how the window manager and Wine settle that depends on timing.
desktop_start 300 1600x1200 || exit 1
timeout 180 wineboot -i >"$work/wineboot.log" 2>&1 && timeout 60 wineserver -w ||
    { echo "FAIL: the Wine prefix was not made"; cat "$work/wineboot.log"; exit 1; }

# A console's view of what the program printed: Windows ends its lines with CR LF.
run_console() { # out-file err-file arguments...
    local out=$1 err=$2
    shift 2
    timeout 60 wine "$exe" "$@" >"$out" 2>"$err"
    local status=$?
    sed -i 's/\r$//' "$out" "$err"
    return $status
}

# A window program (the PE header's subsystem 2, GUI) that needs no DLL beside it: it
# imports the system's alone, no C++ runtime, threads library or SDL2. And hardened.
part_program() {
    local pe subsystem dlls
    pe=$(od -An -t u4 -j 60 -N 4 "$exe" | tr -d ' ')
    subsystem=$(od -An -t u2 -j $((pe + 92)) -N 2 "$exe" | tr -d ' ')
    [ "$subsystem" = 2 ] || fail "the program's subsystem is $subsystem, not 2 (a window program)"
    command -v x86_64-w64-mingw32-objdump >/dev/null 2>&1 || return 0
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')
    [ -n "$dlls" ] && ! grep -qiE '(^| )(lib[^ ]*|sdl[^ ]*)\.dll' <<<"$dlls" ||
        fail "the program needs DLLs of its own: $dlls"
    # Hardened: relocatable (ASLR, high entropy), no code run from data (NX), and the
    # stack protector's and FORTIFY's checks linked in (libssp's messages are theirs).
    local flags
    flags=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
    for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
        grep -qw "$flag" <<<"$flags" || fail "the program is not $flag: $flags"
    done
    grep -qaF '*** stack smashing detected ***' "$exe" || fail "the program has no stack protector"
    grep -qaF '*** buffer overflow detected ***' "$exe" || fail "the program has no FORTIFY checks"
}

part_console() {
    local rc=0
    run_console "$work/help" "$work/help.err" --help || rc=$?
    [ "$rc" = 0 ] && [ "$(head -n1 "$work/help")" = "Usage: alignix [OPTION]..." ] &&
        grep -qF '%APPDATA%\Alignix\alignix.conf' "$work/help" ||
        fail "--help: status $rc: $(head -c 300 "$work/help") $(cat "$work/help.err")"
    rc=0
    run_console "$work/version" "$work/version.err" --version || rc=$?
    [ "$rc" = 0 ] && [[ "$(cat "$work/version")" == "alignix "[0-9]* ]] ||
        fail "--version: status $rc: $(cat "$work/version" "$work/version.err")"
    rc=0
    run_console "$work/bad" "$work/bad.err" --bogus || rc=$?
    [ "$rc" = 2 ] && [ "$(cat "$work/bad.err")" = "alignix: unknown option '--bogus' (see alignix --help)" ] &&
        [ ! -s "$work/bad" ] || fail "--bogus: status $rc, said: $(cat "$work/bad" "$work/bad.err")"
    # Without a display no window can be made: the Linux program's message and status.
    rc=0
    (unset DISPLAY && run_console "$work/nodisplay" "$work/nodisplay.err") || rc=$?
    [ "$rc" = 1 ] && [[ "$(cat "$work/nodisplay")" == "Graphics error: "* ]] ||
        fail "without a display: status $rc, said: $(cat "$work/nodisplay" "$work/nodisplay.err")"
}

# The headless screen's menu, as the tour draws it.
reference_menu() {
    if [ -n "$tour" ]; then
        "$tour" "$work/tour" >"$work/tour.log" 2>&1 || { cat "$work/tour.log"; return 1; }
        cp "$work/tour/menu.png" "$work/menu.png"
    else
        echo "note: no alignix-tour given; the menu is compared with docs/menu.png"
        cp "$desktop_root/docs/menu.png" "$work/menu.png"
    fi
    convert "$work/menu.png" -fill black -draw "$ARROW_BOX" "$work/reference.png"
}

# Where the clicks leave the pointer, (630, 470): its arrow is painted black in both
# pictures, and the game draws nothing there.
ARROW_BOX="rectangle 628,468 639,479"
menu_as_headless() {
    convert "$work/shot.png" -sample 50% -fill black -draw "$ARROW_BOX" "$work/window-menu.png" &&
        [ "$(compare -metric AE "$work/window-menu.png" "$work/reference.png" null: 2>&1)" = 0 ]
}
bubble_shown() { [ "$(colours 220,45 220,65)" = "$WHITE $YELLOW " ]; }
bubble_gone() { menu_shown && [ "$(colours 220,65)" = "$BLACK " ]; }
YELLOW=FFFF55

part_play() {
    reference_menu || { fail "the headless menu could not be drawn"; return; }
    local started ended
    started=$(date +%s%N)
    start_game "$exe" || exit 1
    ended=$(date +%s%N)
    echo "the window showed $(((ended - started) / 1000000)) ms after the start"
    geometry
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1280x960 (scale 2)"
    x xdotool mousemove --window "$wid" 1261 941
    wait_for 100 menu_as_headless || {
        fail "the window's menu is not the headless one: $(compare -metric AE "$work/window-menu.png" \
            "$work/reference.png" null: 2>&1) pixels differ"
        keep_shot menu
        cp "$work/window-menu.png" "${ALIGNIX_DESKTOP_SHOTS:-$work}/windows-menu-sampled.png" 2>/dev/null
    }

    # A right click on "Quitter": its bubble, which goes once the pointer leaves it.
    x xdotool mousemove --window "$wid" 401 91 click 3
    wait_for 100 bubble_shown || { fail "a right click on Quitter opened no bubble"; keep_shot bubble; }
    x xdotool mousemove --window "$wid" 1261 941
    wait_for 100 bubble_gone || { fail "the bubble stayed once the pointer left"; keep_shot bubble-gone; }

    # "Classique", then the player's cross on the first free cell.
    if act Classique 50 14 first_turn && wait_for 100 players_turn; then
        local cell
        cell=$(first_free_cell "$(cells 3 3)")
        act "cell $cell" "$(cell_x 3 3 "$cell")" "$(cell_y 3 3 "$cell")" cross_at 3 3 "$cell"
    fi
    wait_for 100 players_turn || wait_for 1 result_open ||
        { fail "neither the player's turn nor a result after the cross: $(cells 3 3)"; keep_shot answer; }

    # "Quitter" ends the game with status 0 (the window goes with the click).
    x xdotool mousemove --window "$wid" 421 95 click 1
    wait_end 20
    local status=$?
    [ "$status" = 0 ] || fail "Quitter ended the game with status $status, expected 0"
}

part_window() {
    local conf status
    # A size of the player's own, kept on the close button, comes back at the next start.
    start_game "$exe" || exit 1
    wait_for 100 menu_shown || { fail "the menu is not shown"; keep_shot menu; }
    x xdotool windowsize "$wid" 1000 800
    wait_size 1000 800 || fail "the window did not take 1000 x 800: ${WIDTH}x${HEIGHT}"
    x wmctrl -i -c "$wid"
    wait_end 20
    status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
    conf=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Alignix/alignix.conf' | head -n1)
    [ -n "$conf" ] && grep -q '^width = 1000' "$conf" && grep -q '^height = 800' "$conf" ||
        fail "no window of 1000 x 800 kept under %APPDATA%\\Alignix: ${conf:-no file}"

    start_game "$exe" || exit 1
    wait_size 1000 800 || fail "restarted at ${WIDTH}x${HEIGHT}, not the 1000 x 800 it was left at"
    x wmctrl -i -c "$wid"
    wait_end 20
    status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
}

# The window manager asked for less than the game's 640 x 480: the window stays at that
# size, and the whole menu shows in it at scale 1 (the remembered 1000 x 800 at the start).
menu_whole_at_scale_1() {
    convert "$work/shot.png" -fill black -draw "$ARROW_BOX" "$work/window-menu.png" &&
        [ "$(compare -metric AE "$work/window-menu.png" "$work/reference.png" null: 2>&1)" = 0 ]
}
part_minimum_size() {
    local status
    convert "$work/menu.png" -fill black -draw "$ARROW_BOX" "$work/reference.png"
    start_game "$exe" || exit 1
    wait_size 1000 800 || fail "restarted at ${WIDTH}x${HEIGHT}, not the 1000 x 800 it was left at"
    x xdotool windowsize "$wid" 400 300
    wait_size 640 480 || fail "the window was made ${WIDTH}x${HEIGHT}, below 640 x 480"
    x xdotool mousemove --window "$wid" 630 470
    wait_for 100 menu_whole_at_scale_1 || {
        fail "the menu is not whole in the 640 x 480 window"
        keep_shot minimum-size
    }
    x wmctrl -i -c "$wid"
    wait_end 20
    status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
}

# --lang en: the window's menu as the tour's English one, then the choice kept (at scale 2
# again, the size part_window left aside).
part_english() {
    [ -n "$tour" ] || { echo "note: no alignix-tour given; the English menu is not compared"; return; }
    "$tour" "$work/tour-en" en >"$work/tour.log" 2>&1 || { cat "$work/tour.log"; fail "no English tour"; return; }
    convert "$work/tour-en/menu.png" -fill black -draw "$ARROW_BOX" "$work/reference.png"
    local options status
    for options in "--lang en" ""; do
        options+=" --scale 2"
        # shellcheck disable=SC2086 # no option, or the option and its value
        start_game "$exe" $options || exit 1
        x xdotool mousemove --window "$wid" 1261 941
        wait_for 100 menu_as_headless || {
            fail "$options: the window's menu is not the English one"
            keep_shot "english"
        }
        x wmctrl -i -c "$wid"
        wait_end 20
        status=$?
        [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
    done
}

# Started with no console nor output of its own, as a double click starts it (start
# /unix), on a display where no window can be made: the reason in a message box, a small
# window of its own, and once it is closed, status 1.
part_message_box() {
    (cd "$desktop_root" && SDL_VIDEODRIVER=none exec timeout -k 5 60 wine start /wait /unix "$(realpath "$exe")") &
    game_pid=$!
    local box=
    for _ in $(seq 300); do
        box=$(x xdotool search --onlyvisible --name '^Alignix$' 2>/dev/null | head -n1)
        [ -n "$box" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.2
    done
    [ -n "$box" ] || { fail "a start that fails with no console shows no message box"; wait_end 10; return; }
    wid=$box
    geometry
    [ "$WIDTH" -lt 640 ] && [ "$HEIGHT" -lt 480 ] || fail "the message box is ${WIDTH}x${HEIGHT}"
    shot
    keep_shot message-box
    echo "a start that fails with no console: a ${WIDTH}x${HEIGHT} message box"
    x xdotool windowactivate --sync "$box" key Return 2>/dev/null || x xdotool key Return
    wait_end 20
    local status=$?
    [ "$status" = 1 ] || fail "closing the message box ended the program with status $status, expected 1"
}

# The remembered window's file replaced by a folder: said so, its path as Windows writes it.
part_file_messages() {
    local conf
    conf=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Alignix/alignix.conf' | head -n1)
    [ -n "$conf" ] || { fail "no remembered window to replace"; return; }
    grep -qx "# The Alignix window as it was last left, and the game's settings; see README.txt beside alignix.exe." "$conf" ||
        fail "the file's first line: $(head -n1 "$conf")"
    rm -f "$conf"
    mkdir "$conf"
    start_game "$exe" || exit 1
    x wmctrl -i -c "$wid"
    wait_end 20
    local said
    said=$(tr -d '\r' <"$work/err")
    [[ "$said" =~ ^alignix:\ [A-Z]:\\users\\[^\\]+\\AppData\\Roaming\\Alignix\\alignix\.conf:\ not\ a\ regular\ file\;\ ignored ]] ||
        fail "a folder as the file: said $said"
    echo "a folder as the file: $(head -n1 <<<"$said")"
    rmdir "$conf"
}

part_program
part_console
part_message_box
part_play
part_window
part_minimum_size
part_english
part_file_messages
[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
