#!/bin/bash
# Taking a move back and asking for a hint in the real window under a virtual X server
# with a window manager (openbox): the moves clicked with the mouse from xdotool, Ctrl+Z,
# Backspace and H typed on the keyboard, looked at by screenshots, at scale 2.
#
#     desktop_game_keys_tests.sh <alignix>   Classique: a move and the computer's answer
#                                            taken back by Ctrl+Z and by Backspace, the
#                                            board as it was to the pixel, the pointer
#                                            where it was; H blinks a cross in one empty
#                                            cell and leaves the board as it was; a
#                                            direction key moves the arrow and takes
#                                            nothing back
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, wmctrl, xprop or
# ImageMagick). Every wait is bounded and the game runs under a timeout, so nothing here
# hangs. ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there, and the
# screenshots of the hint and the boards compared.
set -u

game=$1
shot_prefix=game-keys-
source "$(dirname "$0")/support/desktop_session.sh"
source "$(dirname "$0")/support/classique_screen.sh"
desktop_require_tools
desktop_start 120 || exit 1

keys() { x xdotool key --delay 20 "$@"; }
# The 3 x 3 board's area in the last shot, cut out to "$work/$1.png".
board_image() { # name
    convert "$work/shot.png" -crop $((2 * 130))x$((2 * 165))+$((2 * 255))+$((top + 2 * 160)) +repage \
        "$work/$1.png"
}
# Pixels of the board's area that differ between two of them.
board_changes() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1
}
keep() { # name: a board image kept with the failures' screenshots
    local dir=${ALIGNIX_DESKTOP_SHOTS:-}
    [ -n "$dir" ] && mkdir -p "$dir" && cp "$work/$1.png" "$dir/$shot_prefix$1.png"
    return 0
}
pointer() { x xdotool getmouselocation | cut -d' ' -f1,2; }
board_is() { [ "$(cells 3 3)" = "$1" ]; }
# While a hint blinks: one empty cell of board $1 shows a cross, the others as they were.
hint_shown() { # board
    local b i diff=0
    b=$(cells 3 3)
    for ((i = 0; i < 9; i++)); do
        [ "${b:i:1}" = "${1:i:1}" ] && continue
        [ "${1:i:1}" = . ] && [ "${b:i:1}" = x ] || return 1
        diff=$((diff + 1))
        hint_cell=$i
    done
    [ "$diff" = 1 ]
}
# Shots as fast as they come (a blink shows for 170 ms), for at most $1 seconds.
catch() { # seconds test...
    local deadline=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$deadline" ]; do
        shot && "$@" && return 0
    done
    return 1
}

start_game || exit 1
x xdotool mousemove 1279 1023
x xdotool windowactivate --sync "$wid" 2>/dev/null || x xdotool windowfocus --sync "$wid"
wait_for 50 menu_shown || { fail "the menu's light grey buttons are not shown"; keep_shot menu; }
act Classique 74 13 first_turn || exit 1
start=$(cells 3 3)
board_image start
keep start
echo "first turn: $start"

# A move taken back, by each key: the board's pixels as they were before it.
for key in ctrl+z BackSpace; do
    cell=$(first_free_cell "$start")
    act "cell $cell" "$(cell_x 3 3 "$cell")" "$(cell_y 3 3 "$cell")" players_turn || exit 1
    played=$(cells 3 3)
    [ "$(count "$played" x)" = 1 ] || fail "one cross after the move: $played"
    at=$(pointer)
    keys "$key"
    if wait_for 100 board_is "$start"; then
        board_image "after-$key"
        keep "after-$key"
        n=$(board_changes start "after-$key")
        [ "$n" = 0 ] || { fail "$key: $n pixels of the board differ from before the move"; keep start; keep "after-$key"; }
    else
        fail "$key took nothing back: $(cells 3 3) after $played"
        keep_shot "$key"
    fi
    [ "$(pointer)" = "$at" ] || fail "$key moved the pointer from $at to $(pointer)"
    arrow_shown 630,470 || { fail "$key: the arrow is not where the pointer was"; keep_shot "$key-arrow"; }
done

# Nothing is left to take back: the board stays.
keys ctrl+z
stays 10 board_is "$start" || { fail "Ctrl+Z with nothing to take back changed $start to $(cells 3 3)"; keep_shot nothing; }

# The hint: a cross blinks in one empty cell, then the board is as it was.
cell=$(first_free_cell "$start")
act "cell $cell" "$(cell_x 3 3 "$cell")" "$(cell_y 3 3 "$cell")" players_turn || exit 1
played=$(cells 3 3)
shot
board_image before-hint
keep_shot before-hint
at=$(pointer)
hint_cell=
keys h
if catch 5 hint_shown "$played"; then
    echo "hint: cell $hint_cell on $played"
    board_image hint
    keep hint
    # The blink is over once no cross has shown for longer than a blink's pause.
    settled() { stays 6 board_is "$played"; }
    wait_until 50 settled || fail "the hint's cross stays: $(cells 3 3)"
    shot
    board_image after-hint
    n=$(board_changes before-hint after-hint)
    [ "$n" = 0 ] || { fail "the hint left $n pixels of the board changed"; keep before-hint; keep after-hint; }
else
    fail "no hint shown on $played"
    keep_shot hint
fi
[ "$(pointer)" = "$at" ] || fail "H moved the pointer from $at to $(pointer)"

# A direction key drives the arrow, and takes nothing back.
keys Right
wait_for 50 arrow_shown 631,470 || { fail "Right did not move the arrow a pixel"; keep_shot right; }
stays 10 board_is "$played" || fail "a direction key changed the board: $(cells 3 3)"

x wmctrl -i -c "$wid"
wait_end 10
status=$?
[ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
[ "$failed" = 0 ] && echo "PASS: moves taken back by Ctrl+Z and Backspace and a hint, in the window"
exit "$failed"
