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
#     desktop_tests.sh <alignix> window          --help and a bad option, less than 30 MB
#                                                resident at the menu, the window's
#                                                class and icon, its size remembered
#                                                between runs, --fullscreen
#     desktop_tests.sh <alignix> sharp           a 1366 x 768 screen: the game fills
#                                                its height, with crisp pixels
#     desktop_tests.sh <alignix> clicks          every click acts once, where it was
#                                                made, on the screen it was aimed at: a
#                                                game ended by a click on the spot where
#                                                the result's OK appears, a click during
#                                                the pause before a game, a button held
#     desktop_tests.sh <alignix> aim             every click lands under the arrow:
#                                                after F11 or a resize with the mouse
#                                                still, after the keys moved the arrow,
#                                                on a window without the focus, with the
#                                                pointer moving on at once (XTest), and
#                                                none made before the result window shows
#     desktop_tests.sh <alignix> still          the arrow stays with a still pointer
#                                                through F11 and Alt+Enter both ways and
#                                                a move, whether the desktop moved the
#                                                pointer with the window or not: a pixel's
#                                                motion then moves it a pixel at most
#     desktop_tests.sh <alignix> no-wm           no window manager: F11 and back leave the
#                                                window as it is, and the whole picture
#                                                laid out for it
#     desktop_tests.sh <alignix> restarts        at 1920 x 1080, five restarts leave the
#                                                window's frame where it was put
#     desktop_tests.sh <alignix> first-window    at 1024 x 768 and 1366 x 768, the first
#                                                window wholly on the screen, title bar
#                                                and all; --scale 2 falls back to 1
#     desktop_tests.sh <alignix> remembered      at 1366 x 768, a window remembered off
#                                                the screen or larger than it opens
#                                                wholly on it; a FIFO as the file does
#                                                not hold the start
#     desktop_tests.sh <alignix> saved           at 1366 x 768, what the window was left
#                                                as comes back: resized past what a file
#                                                may say, maximised; a file saved with a
#                                                byte-order mark read; saves killed midway
#                                                leave no temporary file for long
#     desktop_tests.sh <alignix> monitor-gone    a window left on the right of a 2560 x
#                                                1024 screen opens wholly on the 1280 x
#                                                1024 one that follows
#     desktop_tests.sh <alignix> english         --lang en: the menu, a help bubble and a
#                                                whole Classique game in English, as the
#                                                headless tour draws them
#                                                ($ALIGNIX_TOUR), the score in the title;
#                                                remembered at the next start, --lang fr
#                                                back to French (77 without the tour)
#     desktop_tests.sh <alignix> wayland         on weston's 1366 x 768 output (weston in
#                                                a window of the X server), the first
#                                                window and a 16384 x 16384 one wholly
#                                                on it, below its panel (77 without
#                                                weston)
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, wmctrl, xprop or
# ImageMagick). Every wait is bounded and the game runs under a timeout, so nothing here
# hangs. ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there.
set -u

game=$1
part=${2:-play}
shot_prefix=$part-
source "$(dirname "$0")/support/desktop_session.sh"
source "$(dirname "$0")/support/classique_screen.sh"
source "$(dirname "$0")/support/classique_game.sh"
desktop_require_tools
case "$part" in
sharp | remembered | saved) screen=1366x768 ;;
restarts) screen=1920x1080 ;;
first-window) screen=1024x768 ;;
monitor-gone) screen=2560x1024 ;;
wayland) screen=1600x1000 ;;
*) screen=1280x1024 ;;
esac
if [ "$part" = no-wm ]; then
    xvfb_start 150 "$screen" || exit 1
else
    desktop_start 150 "$screen" || exit 1
fi

# The menu 32 rows down, and the bands above and below the screen black.
full_screen_shown() {
    menu_shown || return 1
    local saved=$top
    top=0
    [ "$(colours 300,5 300,507)" = "$BLACK $BLACK " ]
    local bands=$?
    top=$saved
    return $bands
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

    play_classique click_on

    # Full screen: the whole 1280 x 1024, the screen at scale 2 with 32 black rows above
    # and below; a click there still lands on its cell.
    x xdotool key F11
    wait_height 1024
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "F11: window is ${WIDTH}x${HEIGHT}, expected 1280x1024"
    fullscreen || fail "F11: the window manager was not asked for full screen"
    top=32
    wait_for 100 full_screen_shown || { fail "F11: the menu is not 32 rows down between black bands"; keep_shot fullscreen; }
    wait_for 100 players_turn || { fail "F11: not the player's turn: $(cells 3 3)"; keep_shot turn; }
    local board cell=
    board=$(cells 3 3)
    for i in 8 7 6 5 4 3 2 1 0; do
        [ "${board:i:1}" = . ] && { cell=$i; break; }
    done
    if [ -n "$cell" ]; then
        act "cell $cell in full screen" "$(cell_x 3 3 "$cell")" "$(cell_y 3 3 "$cell")" cross_at 3 3 "$cell"
    else
        fail "F11: no free cell: $board"
    fi

    x xdotool key F11
    wait_height 960
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "F11 again: window is ${WIDTH}x${HEIGHT}, expected 1280x960"
    fullscreen && fail "F11 again: still full screen"
    top=0
    wait_for 50 menu_shown || { fail "F11 again: the menu is not at the top"; keep_shot windowed; }
    wait_for 20 cross_at 3 3 "${cell:-8}" || { fail "F11 again: the cross is not where it was"; keep_shot windowed; }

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
    # the computer's turn begins. Clicks count once the pause before the game is over.
    wait_for 100 arrow_shown || { fail "the pointer is not shown after the pause"; keep_shot pause; }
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

# A strategy for the player who opens Classique, worked out with alignix-analyse over
# every reply the computer may choose: the game ends with the player's own move on cell
# 0, 1, 3 or 4, which a click can reach on the spot where the result's OK button
# (254, 240)-(317, 255) then appears. Boards as `cells` reads them.
declare -A OPENING_PLAY=(
    [.........]=5 [..o..x...]=0 [x.oo.x...]=6 [x.oooxx..]=7 [x.oooxxxo]=1 [x.oo.xxo.]=4
    [x.ooxxxoo]=1 [x.oo.xx.o]=7 [xooo.xxxo]=4 [x.o.ox...]=6 [....ox...]=8 [..o.ox..x]=6
    [..o.oxxox]=1 [oxo.oxxox]=3 [.xoooxxox]=0 [.....x..o]=4 [...oxx..o]=1 [.x.oxx.oo]=6
    [.xooxxxoo]=0
)
# Where to click a cell: on the OK button's spot for those four cells (in the gap below
# cells 0 and 1, which counts for them), in the middle for the others.
click_point() { # cell -> "x y"
    case "$1" in
    0) echo 285 242 ;;
    1) echo 310 242 ;;
    3) echo 285 250 ;;
    4) echo 310 250 ;;
    *) echo "$(cell_x 3 3 "$1") $(cell_y 3 3 "$1")" ;;
    esac
}
# The game after OK and a click in its pause: the computer's opening ring, the pointer
# shown, and no cross but maybe one on the top left cell, where the click was made
# (had it come after the pause).
turn_after_pause_click() {
    result_open && return 1
    local tips=(0,0 630,470 "$(($(cell_x 3 3 8) + 10)),$(($(cell_y 3 3 8) + 10))")
    arrow_shown "${tips[@]}" || return 1
    shot && arrow_shown "${tips[@]}" || return 1
    local b
    b=$(cells 3 3)
    [[ "$b" != *'?'* ]] && [ "${b:4:1}" = o ] && [ "${b:8:1}" != x ] || return 1
    [ "$(count "$b" x)" = 0 ] || [ "${b:0:1}" = x ]
}

# A Classique game the player opens, played by the strategy up to its last move, which
# is left to the caller: `last_cell`, at `last_point` ("x y").
last_cell='' last_point=''
play_to_last_move() {
    act Classique 50 14 first_turn || return 1
    # The player must open: a preset during the player's turn starts a game that the
    # other side opens.
    if [ "$opened" = 1 ]; then
        act "Classique again" 50 14 players_first_turn || return 1
    fi
    local board cell point
    for _ in $(seq 5); do
        board=$(cells 3 3)
        cell=${OPENING_PLAY[$board]:-}
        [ -n "$cell" ] || { fail "the strategy has no move on $board"; keep_shot strategy; return 1; }
        last_cell=$cell
        last_point=$(click_point "$cell")
        over "${board:0:cell}x${board:cell+1}" && return 0
        read -r -a point <<<"$last_point"
        act "cell $cell" "${point[0]}" "${point[1]}" cross_at 3 3 "$cell" || return 1
        wait_for 100 players_turn || { fail "not the player's turn: $(cells 3 3)"; keep_shot turn; return 1; }
    done
    fail "the strategy did not end the game: $(cells 3 3)"
    return 1
}

part_clicks() {
    start_game || exit 1
    wait_for 50 menu_shown || { fail "the menu's light grey buttons are not shown"; keep_shot menu; }
    # A game that ends with a click on the spot of the result's OK: the result window
    # opens half a second later, and that click must not close it.
    play_to_last_move || return
    local board cell=$last_cell point
    read -r -a point <<<"$last_point"
    act "cell $cell" "${point[0]}" "${point[1]}" cross_at 3 3 "$cell" || return
    wait_for 100 result_open || { fail "no result window after $(cells 3 3)"; keep_shot result; return; }
    stays 20 result_open || { fail "the click that ended the game also closed its result window"; keep_shot result-closed; return; }
    echo "result window after the click on cell $cell: $(result_message), still open 2 s later"

    # OK, then at once a click on the top left cell and a move to the bottom right one
    # (low in the cell, where the arrow hides neither its centre nor its left edge), all
    # within the pause before the next game: that click is not the player's move, neither
    # where it was made nor where the pointer went.
    x xdotool mousemove --window "$wid" 571 495 click 1 sleep 0.1         mousemove --window "$wid" $((2 * $(cell_x 3 3 0) + 1)) $((2 * $(cell_y 3 3 0) + 1)) click 1         mousemove --window "$wid" $((2 * $(cell_x 3 3 8) + 21)) $((2 * $(cell_y 3 3 8) + 21))
    wait_for 100 turn_after_pause_click || { fail "no new game after OK: $(cells 3 3)"; keep_shot new-game; return; }
    # A click delivered late would show within a frame of the pause's end.
    stays 10 turn_after_pause_click || true
    board=$(cells 3 3)
    if [ "${board:8:1}" = x ]; then
        fail "a click in the pause before the game put a cross where the pointer went: $board"
        keep_shot pause-click
    elif [ "${board:0:1}" = x ]; then
        echo "note: the click on the top left cell came after the pause and was played"
    fi
    echo "board after a click in the pause: $board"

    # A button held where it does nothing: the game hides and shows the pointer on every
    # poll meanwhile, and every frame must still show the arrow.
    local missing=0 shots=0
    x xdotool mousemove --window "$wid" 1201 801 mousedown 1
    wait_for 50 arrow_shown 600,400 || { fail "the arrow did not follow the pointer"; keep_shot hold; }
    for _ in $(seq 10); do
        shot || continue
        shots=$((shots + 1))
        [ "$(colours 602,405)" = "$WHITE " ] || missing=$((missing + 1))
    done
    x xdotool mouseup 1
    [ "$missing" = 0 ] || { fail "the arrow was missing from $missing of $shots shots while a button was held"; keep_shot hold; }
    echo "button held: the arrow in $((shots - missing)) of $shots shots"

    x wmctrl -i -c "$wid"
    wait_end 10
    local status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
}

# The tests' own XTest mouse (tests/support/xtest_pointer.c), built beside the game.
xtest=${ALIGNIX_XTEST:-$(dirname "$game")/../../tests/xtest_pointer}

# Grand: 6 x 6 cells, from (218, 158), 35 apart.
grand_opened=0
# The player's turn on Grand: no result window nor one coming, and a ring for every cross
# (one more when the computer opened).
grand_turn() {
    result_open && return 1
    local b
    b=$(cells 6 6)
    [[ "$b" != *'?'* ]] && ! grand_over "$b" && [ "$(count "$b" o)" = $(($(count "$b" x) + grand_opened)) ]
}
# A Grand board on which the game is over: full, or four in a row any way.
grand_over() { # board
    local b=$1 i k p r c dr dc rr cc line
    [[ "$b" != *.* ]] && return 0
    for ((i = 0; i < 36; i++)); do
        p=${b:i:1}
        [ "$p" = . ] && continue
        r=$((i / 6)) c=$((i % 6))
        for line in "0 1" "1 0" "1 1" "1 -1"; do
            read -r dr dc <<<"$line"
            for ((k = 1; k < 4; k++)); do
                rr=$((r + k * dr)) cc=$((c + k * dc))
                [ "$rr" -lt 6 ] && [ "$cc" -ge 0 ] && [ "$cc" -lt 6 ] && [ "${b:rr*6+cc:1}" = "$p" ] || break
            done
            [ "$k" = 4 ] && return 0
        done
    done
    return 1
}
# Waits for the player's turn on Grand, closing a result window (the game was won or
# lost) and waiting for the next game's first turn if need be; then `board` holds it.
board=''
grand_ready() {
    wait_for 100 grand_turn_or_result || { fail "neither the player's turn nor a result: $(cells 6 6)"; keep_shot grand; return 1; }
    if result_open; then
        act "the result's OK" 285 247 grand_first_turn || return 1
    fi
    board=$(cells 6 6)
}
grand_turn_or_result() { result_open || grand_turn; }
grand_first_turn() {
    result_open && return 1
    arrow_shown || return 1
    local b
    b=$(cells 6 6)
    [[ "$b" != *'?'* ]] && [ "$(count "$b" x)" = 0 ] || return 1
    grand_opened=$(count "$b" o)
}
# The first free cell of `board` that passes a test on its index.
free_cell() { # test
    local i
    for ((i = 0; i < 36; i++)); do
        [ "${board:i:1}" = . ] && "$@" "$i" && { echo "$i"; return; }
    done
}
any_cell() { true; }
right_one_free() { [ $(($1 % 6)) -lt 5 ] && [ "${board:$1+1:1}" = . ]; }
cell_top() { echo $(($(d2 6) + 35 * ($1 / 6))); }
# After a move on Grand, the cross on `cell` and nowhere else new.
crossed_only() { # what cell
    local before=$board
    wait_for 100 clean_cross_at "$2" || { fail "$1: no cross on cell $2: $(cells 6 6)"; keep_shot "$(echo "$1" | tr -c 'a-z0-9\n' -)"; return 1; }
    [ "$(count "$(cells 6 6)" x)" = $(($(count "$before" x) + 1)) ] || { fail "$1: crosses $(cells 6 6) after $before"; return 1; }
}
# F11 with the mouse still `rows` into the first free cell that passes `test`: the arrow
# is under the pointer, wherever the desktop left it (some move it with the window), and
# a click there crosses the cell it is on.
f11_still() { # what rows height top test
    local what=$1 c sx sy
    grand_ready || return 1
    c=$(free_cell "$5")
    sx=$(cell_x 6 6 "$c") sy=$(($(cell_top "$c") + $2))
    x xdotool mousemove --window "$wid" $((2 * sx + 1)) $((top + 2 * sy + 1))
    x xdotool key F11
    wait_height "$3" || fail "$what: the window is ${WIDTH}x${HEIGHT}"
    top=$4
    wait_for 100 menu_shown || { fail "$what: the menu is not shown"; keep_shot "$what-menu"; }
    laid_out
    pointer_at
    local on=$(((POINTER_Y - $(d2 6)) / 35 * 6 + (POINTER_X - $(d1 6)) / 35))
    [ "$on" = "$c" ] || echo "note: $what: the pointer went from cell $c to cell $on with the window"
    wait_for 50 arrow_shown "$POINTER_X,$POINTER_Y" || { fail "$what: the arrow is not under the still pointer"; keep_shot "$what-arrow"; }
    x xdotool click 1
    crossed_only "a click after $what" "$on"
}
clean_cross_at() { cross_at 6 6 "$1" && [[ "$(cells 6 6)" != *'?'* ]]; }
window_colour() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: 2>/dev/null; }

# The drawn arrow's tip in screen pixels, as ARROW_X ARROW_Y, from its white in the last
# shot below the menu's rows (the screen is black there), at `scale`.
arrow_tip() {
    local box
    box=$(convert "$work/shot.png" -crop +0+$((top + 80 * scale)) +repage -fill black +opaque white \
        -format '%@' info: 2>/dev/null) || return 1
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] &&
        [ "${BASH_REMATCH[1]}" -lt $((20 * scale)) ] || return 1
    # The white starts a pixel right of the tip and two below it.
    ARROW_X=$(((BASH_REMATCH[3] - left) / scale - 1)) ARROW_Y=$((BASH_REMATCH[4] / scale + 78))
}
# The screen as the window's size lays it out (the largest whole scale, centred): `scale`,
# `left` and `top` in window pixels.
laid_out() {
    geometry
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    left=$(((WIDTH - 640 * scale) / 2)) top=$(((HEIGHT - 480 * scale) / 2))
}
# The host pointer in screen pixels, as POINTER_X POINTER_Y, and in the window.
pointer_at() {
    local X Y
    eval "$(x xdotool getmouselocation --shell)"
    local info cx cy
    info=$(x xwininfo -id "$wid")
    cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    IN_X=$((X - cx)) IN_Y=$((Y - cy))
    POINTER_X=$(((IN_X - left) / scale)) POINTER_Y=$(((IN_Y - top) / scale))
}
# The arrow where the host pointer is, to a pixel, on a fresh shot.
arrow_on_pointer() {
    shot && arrow_tip && pointer_at &&
        [ $((ARROW_X - POINTER_X)) -ge -1 ] && [ $((ARROW_X - POINTER_X)) -le 1 ] &&
        [ $((ARROW_Y - POINTER_Y)) -ge -1 ] && [ $((ARROW_Y - POINTER_Y)) -le 1 ]
}
# After `change` with the mouse still, the arrow is on the pointer, and a pixel's motion
# of the pointer moves it a pixel at most.
still_through() { # what command...
    local what=$1 before_x before_y
    shift
    "$@"
    wait_until 50 eval 'laid_out; [ "$X $Y $WIDTH $HEIGHT" != "$was" ]' || fail "$what: the window stays $was"
    wait_until 50 settled || fail "$what: the window does not settle"
    was="$X $Y $WIDTH $HEIGHT"
    wait_until 50 arrow_on_pointer ||
        { fail "$what: the arrow at (${ARROW_X:-?}, ${ARROW_Y:-?}), the pointer at ($POINTER_X, $POINTER_Y)"; keep_shot "$what"; }
    before_x=$ARROW_X before_y=$ARROW_Y
    x "$xtest" "$wid" move $((IN_X + 1)) "$IN_Y" || fail "$what: the pixel's motion was not sent"
    local to=$((IN_X + 1))
    wait_until 20 eval 'pointer_at; [ "$IN_X" = "$to" ]' || fail "$what: the pointer did not move a pixel"
    local moved=0
    for _ in $(seq 10); do
        shot && arrow_tip || continue
        local dx=$((ARROW_X - before_x)) dy=$((ARROW_Y - before_y))
        [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || { moved=1; break; }
        sleep 0.1
    done
    [ "$moved" = 0 ] || { fail "$what: a pixel's motion moved the arrow from ($before_x, $before_y) to ($ARROW_X, $ARROW_Y)"; keep_shot "$what-motion"; }
    echo "$what: $WIDTH x $HEIGHT at ($X, $Y), the arrow on the pointer at ($ARROW_X, $ARROW_Y)"
}
# The window's place and size the same on two looks a tenth of a second apart.
settled() {
    laid_out
    local first="$X $Y $WIDTH $HEIGHT"
    sleep 0.1
    laid_out
    [ "$X $Y $WIDTH $HEIGHT" = "$first" ]
}

part_still() {
    [ -x "$xtest" ] || { fail "no XTest helper at $xtest (set ALIGNIX_XTEST)"; return; }
    start_game --scale 1 || exit 1
    wait_size 640 480 || fail "--scale 1: ${WIDTH}x${HEIGHT}"
    laid_out
    local was="$X $Y $WIDTH $HEIGHT"
    wait_for 50 menu_shown_in 640 480 || { fail "the menu is not shown"; keep_shot menu; }
    x "$xtest" "$wid" move 300 350
    wait_until 50 arrow_on_pointer || { fail "the arrow does not follow the pointer"; keep_shot follow; }
    still_through F11 x xdotool key F11
    fullscreen || fail "F11: not full screen"
    still_through "F11 again" x xdotool key F11
    still_through Alt+Enter x xdotool key alt+Return
    fullscreen || fail "Alt+Enter: not full screen"
    still_through "Alt+Enter again" x xdotool key alt+Return
    # A move: the pointer stays where it was on the screen, still over the window.
    x "$xtest" "$wid" move 300 350
    laid_out
    still_through "a move" x xdotool windowmove "$wid" $((X - 60)) $((Y - 40))
    close_game
}

# With no window manager nothing resizes the window for full screen: the picture stays
# laid out for the window's own size, whole, in and out of it.
part_no_wm() {
    start_game --scale 1 || exit 1
    wait_for 50 menu_shown_in 640 480 || { fail "the menu is not shown"; keep_shot menu; }
    x xdotool mousemove --window "$wid" 600 450
    sleep 0.5 # the arrow drawn where the pointer rests
    shot && cp "$work/shot.png" "$work/windowed.png"
    local what
    for what in F11 "F11 again"; do
        x xdotool key --window "$wid" F11
        wait_until 50 eval 'shot && [ "$(compare -metric AE "$work/shot.png" "$work/windowed.png" null: 2>&1)" = 0 ]' ||
            { fail "$what with no window manager: the picture is not the window's whole one"; keep_shot "$what"; }
    done
    geometry
    echo "no window manager: F11 and back, the whole picture in the ${WIDTH}x${HEIGHT} window"
    kill_game
}

# Every click lands under the arrow, whatever the window did just before: F11 and back
# with the mouse still, a resize, the arrow moved by the keys, the click that gives the
# window the focus, a press with the pointer moving on at once, and clicks made before
# the result window was on show.
part_aim() {
    [ -x "$xtest" ] || { fail "no XTest helper at $xtest (set ALIGNIX_XTEST)"; return; }
    command -v xev >/dev/null || { fail "xev, the other window, is not installed (x11-utils)"; return; }
    start_game || exit 1
    wait_for 50 menu_shown || { fail "the menu's light grey buttons are not shown"; keep_shot menu; }

    # Clicks every 2 ms on the result's OK from the move that ends the game until the
    # window shows: each was made before the window was on show, so none closes it.
    play_to_last_move || return
    local point clicks
    read -r -a point <<<"$last_point"
    clicks=$(x "$xtest" "$wid" move $((2 * point[0] + 1)) $((2 * point[1] + 1)) down 1 up 1 \
        click-until $((2 * 190)) $((2 * 230)) "$CYAN" 2 5000) || { fail "no result window after the last move"; keep_shot result; return; }
    stays 20 result_open || { fail "one of $clicks clicks made before the result window was on show closed it"; keep_shot result-closed; return; }
    echo "result window still open after $clicks clicks made before it showed"
    act "the result's OK" 285 247 first_turn || return
    act Grand 50 47 grand_first_turn || return

    # F11 with the mouse still, 25 rows into a cell: in full screen SDL's own idea of the
    # pointer is 16 rows higher, and the desktop may move the pointer 20 rows up with the
    # window. And back, 4 rows into a cell: SDL's idea is 16 rows lower, and the pointer
    # may go 20 rows down.
    f11_still F11 25 1024 32 any_cell || return
    f11_still "F11 again" 4 960 0 any_cell || return
    local c sx sy

    # A resize to 700 x 560 (scale 1, margins of 30 and 40) with the mouse still where a
    # cell will be: the arrow goes there, and so does a click.
    grand_ready || return
    c=$(free_cell any_cell)
    sx=$(cell_x 6 6 "$c") sy=$(cell_y 6 6 "$c")
    x xdotool mousemove --window "$wid" $((sx + 30)) $((sy + 40))
    x xdotool windowsize "$wid" 700 560
    wait_size 700 560 || fail "the window did not take 700 x 560: ${WIDTH}x${HEIGHT}"
    local arrow=0
    for _ in $(seq 25); do
        shot && [ "$(window_colour $((sx + 32)) $((sy + 45)))" = "$WHITE" ] && { arrow=1; break; }
        sleep 0.2
    done
    [ "$arrow" = 1 ] || { fail "after a resize the arrow is not under the still pointer"; keep_shot resize-arrow; }
    x xdotool click 1 mousemove --window "$wid" 690 550
    x xdotool windowsize "$wid" 1280 960
    wait_size 1280 960 || fail "the window did not take 1280 x 960 again: ${WIDTH}x${HEIGHT}"
    wait_for 50 board_shown 6 6 || fail "the board is not shown at scale 2 again"
    crossed_only "a click after a resize" "$c" || return

    # The arrow moved by the keys a cell to the right, then a click of the still mouse:
    # it acts at the arrow.
    grand_ready || return
    c=$(free_cell right_one_free)
    sx=$(cell_x 6 6 "$c") sy=$(cell_y 6 6 "$c")
    x xdotool mousemove --window "$wid" $((2 * sx + 1)) $((2 * sy + 1))
    wait_for 50 arrow_shown "$sx,$sy" || { fail "the arrow did not follow the mouse"; keep_shot keys-start; }
    x xdotool key --delay 10 --repeat 35 Right
    wait_for 50 arrow_shown "$((sx + 35)),$sy" || { fail "35 taps on Right did not move the arrow a cell"; keep_shot keys-arrow; }
    x xdotool click 1 mousemove --window "$wid" 1261 941
    crossed_only "a click after the keys moved the arrow" $((c + 1)) || return

    # Another window has the focus: the first click on the game is a move all the same.
    grand_ready || return
    xev -geometry 150x100+1100+900 -name alignix-other >/dev/null 2>&1 &
    local other
    other=$(x xdotool search --sync --onlyvisible --name '^alignix-other$' | head -n1)
    # Away from the board, wherever the window manager put it.
    [ -n "$other" ] && x xdotool windowmove --sync "$other" 1100 900 && x xdotool windowactivate --sync "$other" ||
        fail "no other window to take the focus"
    c=$(free_cell any_cell)
    click "$(cell_x 6 6 "$c")" "$(cell_y 6 6 "$c")"
    crossed_only "the click that gives the window the focus" "$c" || return
    [ "$(x xdotool getactivewindow)" = "$wid" ] || fail "the click did not give the game the focus"
    kill $! 2>/dev/null

    # A press, and the pointer on off the board 0.8 ms later, let go 10 ms later: the
    # cross goes where the button went down. (Off the board, a button still held when the
    # computer has answered, as on a loaded machine, does nothing.)
    grand_ready || return
    c=$(free_cell any_cell)
    x "$xtest" "$wid" move $((2 * $(cell_x 6 6 "$c") + 1)) $((2 * $(cell_y 6 6 "$c") + 1)) down 1 sleep 0.8 \
        move $((2 * 150 + 1)) $((2 * $(cell_y 6 6 "$c") + 1)) sleep 10 up 1 || fail "the flick was not sent"
    x xdotool mousemove --window "$wid" 1261 941
    crossed_only "a press with the pointer moving on at once" "$c" || return
    close_game
}

# Ends the game by its close button, which must give status 0.
close_game() {
    x wmctrl -i -c "$wid"
    wait_end 10
    local status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
}
part_window() {
    local out rc=0
    out=$(XDG_CONFIG_HOME="$work/config" x "$game" --help) || rc=$?
    [ "$rc" = 0 ] && [[ "$out" == "Usage: alignix"* ]] && [[ "$out" == *F11* ]] ||
        fail "--help: status $rc: $out"
    rc=0
    out=$(XDG_CONFIG_HOME="$work/config" x "$game" --scale huge 2>&1 >/dev/null) || rc=$?
    [ "$rc" = 2 ] && [ "$(wc -l <<<"$out")" = 1 ] || fail "--scale huge: status $rc, said: $out"
    [ -e "$work/config" ] && fail "a bad option left a configuration behind"

    start_game || exit 1
    wait_for 50 menu_shown || { fail "the menu is not shown"; keep_shot menu; }
    # A 640 x 480 picture in 16 colours costs little to show.
    local resident threads
    resident=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")
    [ "${resident:-99999}" -lt $((30 * 1024)) ] || fail "at the menu the game holds $resident kB resident"
    echo "at the menu: $((resident / 1024)) MB resident in $threads threads"
    # Docks tie the window to its desktop entry by its class.
    local class entry
    class=$(x xprop -id "$wid" WM_CLASS)
    entry=$(sed -n 's/^StartupWMClass=//p' "$desktop_root/packaging/org.alignix.Alignix.desktop")
    [ -n "$entry" ] && [[ "$class" == *"\"$entry\""* ]] || fail "window class $class, the desktop entry names '$entry'"
    [[ "$(x xprop -id "$wid" _NET_WM_ICON 2>&1 | head -c 200)" == *"Icon ("* ]] ||
        fail "the window has no icon of its own"

    # A size of the player's own comes back at the next start.
    x xdotool windowsize "$wid" 1000 800
    wait_size 1000 800 || fail "the window did not take 1000 x 800: ${WIDTH}x${HEIGHT}"
    close_game
    start_game || exit 1
    wait_size 1000 800 || fail "restarted at ${WIDTH}x${HEIGHT}, not the 1000 x 800 it was left at"
    wait_for 50 menu_shown_in 1000 800 || { fail "the menu is not where 1000 x 800 puts it"; keep_shot remembered; }
    close_game

    start_game --fullscreen || exit 1
    wait_size 1280 1024 || fail "--fullscreen: window is ${WIDTH}x${HEIGHT}, expected 1280x1024"
    fullscreen || fail "--fullscreen: the window manager was not asked for full screen"
    top=32
    wait_for 100 full_screen_shown || { fail "--fullscreen: the menu is not 32 rows down between black bands"; keep_shot fullscreen; }
    top=0
    close_game
}

# The menu's light grey faces in a window of that size, in sharp mode (no whole scale
# fits): the screen fills the width or the height at 4:3.
menu_shown_in() { # width height
    local w=$1 h=$2 pw ph ox oy p words
    if [ $((w * 3)) -ge $((h * 4)) ]; then ph=$h pw=$(((h * 4 + 1) / 3)); else pw=$w ph=$(((w * 3 + 2) / 4)); fi
    ox=$(((w - pw) / 2)) oy=$(((h - ph) / 2))
    words=''
    for p in 12,10 12,27 149,44; do
        words+="%[hex:p{$((ox + ${p%,*} * pw / 640)),$((oy + ${p#*,} * ph / 480))}] "
    done
    [ "$(convert "$work/shot.png" -format "$words" info: 2>/dev/null)" = "$GREY $GREY $GREY " ]
}

# A 1366 x 768 screen: no whole scale of two fits, so the game fills the height at 4:3
# (1024 x 768 at most, less the window's title bar) and pixel edges stay crisp across
# the left edge of a menu button.
part_sharp() {
    start_game || exit 1
    wait_for 50 geometry_settled || true
    geometry
    [ "$HEIGHT" -ge 700 ] || fail "at 1366 x 768 the window is only ${WIDTH}x${HEIGHT}"
    wait_for 50 menu_shown_in "$WIDTH" "$HEIGHT" || { fail "the menu is not where sharp scaling puts it in ${WIDTH}x${HEIGHT}"; keep_shot sharp; return; }
    local pw ph ox oy row line blended
    if [ $((WIDTH * 3)) -ge $((HEIGHT * 4)) ]; then ph=$HEIGHT pw=$(((HEIGHT * 4 + 1) / 3)); else pw=$WIDTH ph=$(((WIDTH * 3 + 2) / 4)); fi
    [ "$ph" = "$HEIGHT" ] || [ "$pw" = "$WIDTH" ] || fail "the screen fills neither side of ${WIDTH}x${HEIGHT}"
    ox=$(((WIDTH - pw) / 2)) oy=$(((HEIGHT - ph) / 2))
    row=$((oy + 14 * ph / 480))
    # The button "Classique" starts at screen x 7: window pixels around it, left to right.
    line=$(convert "$work/shot.png" -crop 12x1+$((ox + 7 * pw / 640 - 6))+$row +repage -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr '\n' ' ')
    blended=$(tr ' ' '\n' <<<"$line" | grep -cvE "^($BLACK|$GREY|$WHITE)?$")
    # The edge is a one-pixel white line, 1.6 window pixels wide: one blended pixel on
    # each side of it at the most.
    [ "$blended" -le 2 ] || fail "the button's edge is blurred over $blended window pixels: $line"
    echo "sharp: ${WIDTH}x${HEIGHT}, screen ${pw}x${ph} at ($ox, $oy); edge pixels: $line"
    close_game
}
geometry_settled() { geometry && [ -n "$HEIGHT" ]; }

# The window's place as the desktop shows it, for messages.
frame_words() { echo "frame ${FRAME_W:-?}x${FRAME_H:-?} at (${FRAME_X:-?}, ${FRAME_Y:-?})"; }
# The whole frame on a screen of that size (or, with "shown_within", all but the side
# borders), and the menu where the window's size puts it.
wholly_on() { # what width height [test]
    local name
    name=$(tr -c 'a-z0-9\n' - <<<"$1")
    wait_until 50 "${4:-frame_within}" "$2" "$3" ||
        { fail "$1: not wholly on the $2 x $3 screen: $(frame_words)"; shot; keep_shot "$name"; }
    wait_for 50 menu_in_window || { fail "$1: the menu is not shown in ${WIDTH}x${HEIGHT}"; keep_shot "$name-menu"; }
}
menu_in_window() { geometry && menu_shown_in "$WIDTH" "$HEIGHT"; }
remember() { # the text of the remembered window's file
    mkdir -p "$work/config/alignix"
    rm -f "$work/config/alignix/alignix.conf"
    printf '%b' "$1" >"$work/config/alignix/alignix.conf"
}

# Whether the screen's rectangle x y w h in the last shot is that of a tour picture,
# pixel for pixel (the window at scale 2 sampled back to the screen's size).
tour_area_is() { # picture x y w h
    convert "$tours/$1" -crop "${4}x${5}+$2+$3" +repage "$work/want.png" 2>/dev/null &&
        convert "$work/shot.png" -crop $((2 * $4))x$((2 * $5))+$((2 * $2))+$((top + 2 * $3)) +repage \
            -sample 50% "$work/got.png" 2>/dev/null &&
        [ "$(x compare -metric AE "$work/want.png" "$work/got.png" null: 2>&1)" = 0 ]
}
menu_in() { tour_area_is "$1/menu.png" 0 0 301 56; } # fr or en
kept_lang() { sed -n 's/^game.lang = //p' "$work/config/alignix/alignix.conf" 2>/dev/null; }
part_english() {
    [ -x "${ALIGNIX_TOUR:-}" ] || { echo "SKIP: ALIGNIX_TOUR names no tour program"; exit 77; }
    tours=$work/tours
    "$ALIGNIX_TOUR" "$tours/en" en >/dev/null && "$ALIGNIX_TOUR" "$tours/fr" fr >/dev/null ||
        { fail "the tour drew no pictures"; return; }

    start_game --lang en || exit 1
    wait_for 50 menu_in en || { fail "--lang en: the menu is not the English one"; keep_shot menu-en; }
    # The bubble of "Quitter", right-clicked where the tour does, read away from the arrow.
    x xdotool mousemove --window "$wid" $((2 * 200 + 1)) $((2 * 45 + 1)) click 3
    wait_for 50 tour_area_is en/bubble-quitter.png 215 62 165 33 ||
        { fail "--lang en: the bubble of Quit is not the English one"; keep_shot bubble-en; }
    x xdotool mousemove --window "$wid" 1261 941
    # A whole game: its result window as the tour's English one of that result.
    result_message() {
        local r
        for r in win loss draw; do
            tour_area_is "en/$r.png" 186 195 205 25 && { echo "$r"; return; }
        done
        echo "not an English one"
    }
    play_classique click_on
    local title
    # The title as the window manager shows it (UTF-8).
    title=$(x xprop -id "$wid" -notype _NET_WM_NAME)
    [[ "$title" == '_NET_WM_NAME = "Alignix — 3 x 3, 3 in a row, depth 8: '*' won, '*' drawn, '*' lost"' ]] ||
        fail "--lang en: the title is '$title'"
    keep_shot english
    close_game
    [ "$(kept_lang)" = en ] || fail "--lang en: the file keeps game.lang '$(kept_lang)'"

    # Remembered: English without the option, until --lang fr.
    start_game || exit 1
    wait_for 50 menu_in en || { fail "restarted: the menu is not the English one"; keep_shot restart-en; }
    close_game
    start_game --lang fr || exit 1
    wait_for 50 menu_in fr || { fail "--lang fr: the menu is not the French one"; keep_shot menu-fr; }
    close_game
    [ "$(kept_lang)" = fr ] || fail "--lang fr: the file keeps game.lang '$(kept_lang)'"
}

# The frame goes back exactly where it was left, however often the game starts.
part_restarts() {
    start_game || exit 1
    wait_for 50 menu_shown || { fail "the menu is not shown"; keep_shot menu; }
    x xdotool windowmove "$wid" 200 50
    wait_until 50 frame_at 200 50 || fail "the window did not go to (200, 50): $(frame_words)"
    local size=$FRAME_W"x"$FRAME_H run
    close_game
    for run in 1 2 3 4 5; do
        start_game || exit 1
        wait_for 50 menu_shown || { fail "restart $run: the menu is not shown"; keep_shot "restart-$run"; }
        # Settled: the place stays the same for a while once the menu is shown.
        if ! frame_at 200 50 || [ "$FRAME_W"x"$FRAME_H" != "$size" ]; then
            fail "restart $run: $(frame_words), left at (200, 50) as $size"
        fi
        close_game
    done
    echo "five restarts: the $size frame stays at (200, 50)"
}

# The first window of a new player: as large as the screen allows, title bar included.
part_first_window() {
    local screen
    for screen in 1024x768 1366x768; do
        if [ "$screen" != 1024x768 ]; then
            desktop_stop
            rm -rf "$work/config"
            desktop_start 150 "$screen" || exit 1
        fi
        start_game || exit 1
        geometry
        wholly_on "the first window at $screen" "${screen%x*}" "${screen#*x}"
        echo "first window at $screen: client ${WIDTH}x${HEIGHT}, $(frame_words)"
        close_game
    done
    # A whole scale that does not fit falls back to the largest that does, and says so.
    start_game --scale 2 || exit 1
    wait_size 640 480 || fail "--scale 2 at 1366 x 768: ${WIDTH}x${HEIGHT}, not 640 x 480"
    wholly_on "--scale 2 at 1366x768" 1366 768
    [ "$(cat "$work/err")" = "alignix: --scale 2 does not fit this display; using 1" ] ||
        fail "--scale 2 at 1366 x 768 said: $(cat "$work/err")"
    close_game
}

# Remembered places and sizes that the screen cannot show, and a file that is no file.
part_remembered() {
    local what text
    for what in off-screen 3840x2160 16384x16384; do
        case "$what" in
        off-screen) text='width = 1000\nheight = 700\nx = 30000\ny = 30000\n' ;;
        3840x2160) text='width = 2560\nheight = 1920\nx = 600\ny = 100\n' ;;
        16384x16384) text='width = 16384\nheight = 16384\n' ;;
        esac
        remember "$text"
        start_game || exit 1
        geometry
        wholly_on "remembered $what" 1366 768
        echo "remembered $what: client ${WIDTH}x${HEIGHT}, $(frame_words)"
        close_game
    done

    # A FIFO with no writer would block a plain open for ever.
    rm -f "$work/config/alignix/alignix.conf"
    mkfifo "$work/config/alignix/alignix.conf"
    start_game || { fail "a FIFO as alignix.conf: no window"; return; }
    wait_for 50 menu_in_window || { fail "a FIFO as alignix.conf: no menu"; keep_shot fifo; }
    [ "$(cat "$work/err")" = "alignix: $work/config/alignix/alignix.conf: not a regular file; ignored" ] ||
        fail "a FIFO as alignix.conf: said $(cat "$work/err")"
    close_game
}

maximised() { [[ "$(x xprop -id "$wid" _NET_WM_STATE 2>/dev/null)" == *_NET_WM_STATE_MAXIMIZED_VERT*_NET_WM_STATE_MAXIMIZED_HORZ* ]]; }
temporaries() { find "$work/config/alignix" -name 'alignix.conf.*' | wc -l; }

part_saved() {
    # Larger than a file may say: saved as the largest it may, and the next start takes
    # its own file without a word.
    start_game || exit 1
    wait_for 50 menu_in_window || { fail "the menu is not shown"; keep_shot menu; }
    x xdotool windowsize "$wid" 30000 30000
    wait_until 50 eval 'geometry; [ "$WIDTH" -gt 16384 ]' || echo "note: the desktop made it ${WIDTH}x${HEIGHT}"
    close_game
    local w h
    w=$(saved width) h=$(saved height)
    [ "$w" -le 16384 ] && [ "$h" -le 16384 ] || fail "a ${WIDTH}x${HEIGHT} window saved as ${w}x$h"
    start_game || exit 1
    wait_for 50 menu_in_window || { fail "after the large window: no menu"; keep_shot large; }
    [ -s "$work/err" ] && fail "after a ${w}x$h save the next start said: $(cat "$work/err")"
    close_game

    # A file edited and saved with a byte-order mark, as Windows Notepad does.
    remember '\xef\xbb\xbfwidth = 800\r\nheight = 600\r\n'
    start_game || exit 1
    wait_size 800 600 || fail "a file with a byte-order mark: ${WIDTH}x${HEIGHT}, not 800 x 600"
    [ -s "$work/err" ] && fail "a file with a byte-order mark: said $(cat "$work/err")"

    # Maximised: it comes back maximised, and restored to the size it had before.
    x wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
    wait_until 50 maximised || fail "the window manager did not maximise the window"
    wait_until 50 eval 'geometry; [ "$WIDTH" -gt 800 ]' || fail "maximised, the window stays ${WIDTH}x${HEIGHT}"
    close_game
    [ "$(saved maximised)" = true ] && [ "$(saved width)x$(saved height)" = 800x600 ] ||
        fail "a maximised window saved as: $(tr '\n' ' ' <"$work/config/alignix/alignix.conf")"
    start_game || exit 1
    wait_until 50 maximised || fail "a window left maximised comes back not maximised"
    wait_for 50 menu_in_window || { fail "maximised again: no menu in ${WIDTH}x${HEIGHT}"; keep_shot maximised; }
    x wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
    wait_size 800 600 || fail "restored, the window is ${WIDTH}x${HEIGHT}, not the 800 x 600 it had"
    close_game
    [ "$(saved maximised)" = false ] || fail "restored, the window was saved as maximised"

    # Killed while it saves: whatever it leaves goes at the next save.
    local run
    for run in $(seq 20); do
        start_game || exit 1
        wait_for 50 menu_in_window || { fail "kill $run: the menu is not shown"; keep_shot kill; }
        x wmctrl -i -c "$wid"
        sleep "0.0$((RANDOM % 3))"
        kill -KILL "$pid" 2>/dev/null
        wait_end 10 2>/dev/null
    done
    echo "after 20 kills as it saved: $(temporaries) temporary files"
    start_game || exit 1
    close_game
    [ "$(temporaries)" = 0 ] || fail "a save leaves $(temporaries) temporary files: $(ls "$work/config/alignix")"
}

# The monitor the window was left on is gone: it comes back onto the one there is.
part_monitor_gone() {
    start_game || exit 1
    wait_for 50 menu_shown || { fail "the menu is not shown"; keep_shot menu; }
    x xdotool windowmove "$wid" 1800 100
    wait_until 50 frame_at 1800 100 || fail "the window did not go to (1800, 100): $(frame_words)"
    close_game
    desktop_stop
    desktop_start 150 1280x1024 || exit 1
    start_game || exit 1
    geometry
    wholly_on "after the wider screen" 1280 1024 shown_within
    echo "left at (1800, 100) on 2560 x 1024, back on 1280 x 1024: $(frame_words)"
    close_game
}

# Weston, a Wayland compositor, in a window of the X server: it places each window
# itself, by the size the window first shows, in its output less its panel (32 rows at
# the top by default).
WESTON_W=1366 WESTON_H=768 WESTON_PANEL=32
weston_start() {
    runtime=$work/runtime
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime timeout 120 weston --backend=x11-backend.so --socket=alignix-test \
        --width=$WESTON_W --height=$WESTON_H --use-pixman --idle-time=0 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    wait_until 100 weston_window && return 0
    echo "FAIL: weston did not start"
    cat "$work/weston.log"
    return 1
}
weston_window() {
    [ -S "$runtime/alignix-test" ] || return 1
    wid=$(x xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' | head -n1)
    [ -n "$wid" ]
}
# The game's window on the output, below the panel: the box of its black pixels, which
# nothing else there has, as BOX_W x BOX_H at (BOX_X, BOX_Y).
game_box() {
    local box
    box=$(convert "$work/shot.png" -crop ${WESTON_W}x$((WESTON_H - WESTON_PANEL))+0+$WESTON_PANEL +repage \
        -fill white +opaque black -format '%@' info: 2>/dev/null) || return 1
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    BOX_W=${BASH_REMATCH[1]} BOX_H=${BASH_REMATCH[2]}
    BOX_X=${BASH_REMATCH[3]} BOX_Y=$((BASH_REMATCH[4] + WESTON_PANEL))
    [ "$BOX_W" -ge 640 ] && [ "$BOX_H" -ge 480 ]
}
no_game_box() { ! game_box; }
saved() { sed -n "s/^$1 = //p" "$work/config/alignix/alignix.conf"; }

part_wayland() {
    command -v weston >/dev/null && [ -n "$(find /usr/lib -name x11-backend.so -path '*weston*' 2>/dev/null)" ] ||
        { echo "SKIP: weston's X11 backend not installed"; exit 77; }
    weston_start || exit 1
    local what
    for what in first 16384x16384; do
        # The last game's window fades out first.
        wait_for 100 no_game_box || { fail "$what: the last window stays on the output"; keep_shot "wayland-left"; }
        rm -rf "$work/config"
        [ "$what" = first ] || remember 'width = 16384\nheight = 16384\n'
        (cd "$desktop_root" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=alignix-test SDL_VIDEODRIVER=wayland \
            XDG_CONFIG_HOME="$work/config" exec timeout -k 5 60 env -u DISPLAY "$game") >"$work/out" 2>"$work/err" &
        game_pid=$!
        wait_for 100 game_box || { fail "$what: no game window on weston's output"; keep_shot "wayland-$what"; cat "$work/err"; }
        # SDL takes SIGTERM (passed on by the timeout) as a request to quit: the game
        # ends and keeps its window.
        kill -TERM "$game_pid" 2>/dev/null
        wait_end 10
        local status=$?
        [ "$status" = 0 ] || fail "$what: the game ended with status $status on SIGTERM"
        # The whole window shown, as large as the game says it was, within the output.
        local size="$(saved width)x$(saved height)"
        if [ "$size" != "${BOX_W}x$BOX_H" ] || [ $((BOX_Y + BOX_H)) -gt $WESTON_H ] ||
            [ $((BOX_X + BOX_W)) -gt $WESTON_W ]; then
            fail "$what: the ${size} window shows ${BOX_W}x$BOX_H at ($BOX_X, $BOX_Y) of the ${WESTON_W}x$WESTON_H output"
            keep_shot "wayland-$what"
        fi
        echo "wayland, $what: a ${size} window at ($BOX_X, $BOX_Y) on the ${WESTON_W}x$WESTON_H output"
    done
    kill "$weston_pid" 2>/dev/null
}

case "$part" in
english) part_english ;;
play) part_play ;;
window) part_window ;;
sharp) part_sharp ;;
close-thinking) part_close_thinking ;;
clicks) part_clicks ;;
aim) part_aim ;;
still) part_still ;;
no-wm) part_no_wm ;;
restarts) part_restarts ;;
first-window) part_first_window ;;
remembered) part_remembered ;;
saved) part_saved ;;
monitor-gone) part_monitor_gone ;;
wayland) part_wayland ;;
*) echo "unknown part: $part"; exit 2 ;;
esac

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
