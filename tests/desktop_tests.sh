#!/bin/bash
# Alignix as a new player meets it: the real game in its window under a virtual X server
# with a window manager (openbox), driven by clicks and keys from xdotool and looked at
# by screenshots, at scale 2 (window pixel = 2 x screen pixel).
#
#     desktop_tests.sh <alignix> play            window size, a whole Classique game to
#                                                its result window and OK, F11 to full
#                                                screen and back, the close button
#     desktop_tests.sh <alignix> close-thinking  the close button at once after a move
#                                                at the deepest setting (8 x 8, 5,
#                                                depth 8), while the computer answers
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, wmctrl, xprop or
# ImageMagick). Every wait is bounded and the game runs under a timeout, so nothing here
# hangs. ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there.
set -u

game=$1
part=${2:-play}
shot_prefix=$part-
source "$(dirname "$0")/support/desktop_session.sh"
for tool in $desktop_tools; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not installed"; exit 77; }
done
desktop_start 150 || exit 1

# The result window (180, 150)-(400, 270): its OK button's solid face on the cyan window.
result_open() { [ "$(colours 258,243 259,243 290,243 190,230)" = "$GREY $GREY $GREY $CYAN " ]; }
# The message, by where its first line ends ("Perdu ... " at x 259, "Partie nulle ! "
# at 298) and whether it has a second line ("Felicitations." over "Vous avez gagne ! ").
result_message() {
    local first second
    first=$(content_end 186 198 205 12)
    second=$(content_end 186 208 205 12)
    if [ "$second" != 0 ]; then
        echo win
    elif [ "$first" -ge 290 ] && [ "$first" -le 302 ]; then
        echo draw
    elif [ "$first" -ge 250 ] && [ "$first" -le 270 ]; then
        echo loss
    else
        echo "unknown (its first line ends at x $first)"
    fi
}

# After the player's move on 3 x 3: the computer has answered, or the game is over.
answered() { # crosses after the player's move
    result_open && return 0
    local b
    b=$(cells 3 3)
    [ "$(count "$b" o)" -ge "$1" ]
}
new_game() {
    result_open && return 1
    local b
    b=$(cells 3 3)
    [ "$(count "$b" x)" = 0 ] && [ "$(count "$b" .)" -ge 8 ]
}

# One whole Classique game: the player takes the first free cell of a fixed order and
# waits for the computer's ring, until the result window opens; then its OK.
play_classique() {
    local order=(4 0 8 2 6 1 3 5 7) board i cell
    act Classique 50 14 board_shown 3 3 || return
    for _ in $(seq 5); do
        # The computer's opening move, and the pause after it, come before the first turn.
        wait_for 30 result_or_turn || { fail "neither the player's turn nor a result: $(cells 3 3)"; keep_shot turn; return; }
        result_open && break
        board=$(cells 3 3)
        cell=
        for i in "${order[@]}"; do
            [ "${board:i:1}" = . ] && { cell=$i; break; }
        done
        [ -n "$cell" ] || { fail "no free cell on $board and no result window"; keep_shot full; return; }
        act "cell $cell" "$(cell_x 3 3 "$cell")" "$(cell_y 3 3 "$cell")" cross_at 3 3 "$cell" || return
        wait_for 50 answered "$(count "$(cells 3 3)" x)" ||
            { fail "the computer did not answer on $(cells 3 3)"; keep_shot answer; return; }
    done
    wait_for 30 result_open || { fail "no result window after $(cells 3 3)"; keep_shot result; return; }
    local result
    result=$(result_message)
    echo "result window: $result"
    case "$result" in
    loss | draw | win) ;;
    *) fail "the result window shows no known message: $result"; keep_shot message ;;
    esac
    act "the result's OK" 285 247 new_game
}
# The player's turn: as many rings as crosses, or one more (the computer opened).
result_or_turn() {
    result_open && return 0
    local b
    b=$(cells 3 3)
    [[ "$b" != *'?'* ]] && [ "$(count "$b" o)" -ge "$(count "$b" x)" ]
}

fullscreen() { [[ "$(x xprop -id "$wid" _NET_WM_STATE 2>/dev/null)" == *_NET_WM_STATE_FULLSCREEN* ]]; }
wait_height() {
    for _ in $(seq 25); do
        geometry
        [ "$HEIGHT" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}

part_play() {
    start_game || exit 1
    geometry
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1280x960 (scale 2)"
    wait_for 50 menu_shown || { fail "the menu's light grey buttons are not shown"; keep_shot menu; }

    play_classique

    # Full screen: the whole 1280 x 1024, the screen at scale 2 with 32 black rows above
    # and below; a click there still lands on its cell.
    x xdotool key F11
    wait_height 1024
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "F11: window is ${WIDTH}x${HEIGHT}, expected 1280x1024"
    fullscreen || fail "F11: the window manager was not asked for full screen"
    top=32
    wait_for 50 menu_shown || { fail "F11: the menu is not 32 rows down"; keep_shot fullscreen; }
    top=0
    [ "$(colours 300,5 300,507)" = "$BLACK $BLACK " ] || { fail "F11: the bands above and below are not black"; keep_shot bands; }
    top=32
    local board
    board=$(cells 3 3)
    if [ "${board:8:1}" = . ]; then
        act "the last cell in full screen" "$(cell_x 3 3 8)" "$(cell_y 3 3 8)" cross_at 3 3 8
    else
        fail "F11: the last cell is not free: $board"
    fi

    x xdotool key F11
    wait_height 960
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "F11 again: window is ${WIDTH}x${HEIGHT}, expected 1280x960"
    fullscreen && fail "F11 again: still full screen"
    top=0
    wait_for 50 menu_shown || { fail "F11 again: the menu is not at the top"; keep_shot windowed; }
    wait_for 20 cross_at 3 3 8 || { fail "F11 again: the cross is not where it was"; keep_shot windowed; }

    # The close button: the window manager asks the window to close (WM_DELETE_WINDOW).
    x wmctrl -i -c "$wid"
    wait_end 10
    local status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
}

# The custom dialog (180, 150)-(450, 370) and its lists, whose boxes have their tops at
# 205 (width), 235 (height) and 295 (depth): open, a list's white frame is drawn 18
# rows below its box.
dialog_open() { [ "$(colours 186,200 440,330)" = "$CYAN $CYAN " ]; }
list_open() { [ "$(colours 300,$(($1 + 18)) 300,$(($1 + 20)))" = "$BLACK $WHITE " ]; }
list_closed() { ! list_open "$1"; }
radio_on() { [ "$(colours "$1",272)" = "$BLACK " ]; }
# The choice a box shows, as a picture of its first character.
glyph() { # screen x y: the 8 x 8 character there
    convert "$work/shot.png" -crop 16x16+$((2 * $1))+$((top + 2 * $2)) +repage "$work/$3.png"
}
choice_is_eight() { # box top; the width box shows "8" once chosen
    glyph 282 209 width && glyph 282 $(($1 + 4)) other &&
        [ "$(x compare -metric AE "$work/width.png" "$work/other.png" null: 2>&1)" = 0 ]
}

part_close_thinking() {
    start_game || exit 1
    wait_for 50 menu_shown || { fail "the menu's light grey buttons are not shown"; keep_shot menu; }
    # "Personnaliser": width 8 and height 8 (sixth items), five symbols, depth 8 (seventh).
    act Personnaliser 200 12 dialog_open || return
    act "the width list" 402 212 list_open 205 || return
    act "width 8" 290 278 list_closed 205 || return
    act "the height list" 402 242 list_open 235 || return
    act "height 8" 290 307 list_closed 235 || return
    act "five symbols" 370 272 radio_on 370 || return
    act "the depth list" 402 302 list_open 295 || return
    act "depth 8" 290 377 list_closed 295 || return
    shot
    choice_is_eight 235 || fail "the height box does not show the width's 8"
    choice_is_eight 295 || fail "the depth box does not show the width's 8"
    radio_on 320 && fail "three symbols still chosen with five"
    act "the dialog's OK" 250 347 board_shown 8 8 || return
    # The top left cell is never the computer's opening move; the cross is drawn before
    # the computer's turn begins.
    sleep 0.4
    act "the top left cell" "$(cell_x 8 8 0)" "$(cell_y 8 8 0)" cross_at 8 8 0 || return
    # The search is quick at every setting today; a slow one must not keep the close
    # button from working.
    local state
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)
    [ "$state" = R ] && echo "note: the close is sent while the computer is still thinking"

    x wmctrl -i -c "$wid"
    wait_end 10
    local status=$?
    if [ "$status" = 124 ]; then
        fail "the close button was not obeyed within 10 s of a move at 8 x 8, 5, depth 8"
    elif [ "$status" != 0 ]; then
        fail "the close button after a move at 8 x 8, 5, depth 8 ended the game with status $status"
    fi
}

case "$part" in
play) part_play ;;
close-thinking) part_close_thinking ;;
*) echo "unknown part: $part"; exit 2 ;;
esac

[ "$dropped" = 0 ] || echo "note: $dropped click(s) showed nothing and were sent again"
[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
