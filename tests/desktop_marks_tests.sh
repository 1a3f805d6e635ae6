#!/bin/bash
# The player's choices in the real window under a virtual X server with a window manager
# (openbox), driven by clicks from xdotool and looked at by screenshots, at scale 2:
# --marks dots the computer's last ring and frames the winning line; the window's title
# shows the setting's score, kept across a restart with the marks, and forgotten with
# --reset-scores; with --two-players the rings are put by a click too.
#
#     desktop_marks_tests.sh <alignix>
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, wmctrl, xprop or
# ImageMagick). Every wait is bounded and the game runs under a timeout, so nothing here
# hangs. ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there, and of
# each screen worth looking at.
set -u

game=$1
shot_prefix=marks-
source "$(dirname "$0")/support/desktop_session.sh"
source "$(dirname "$0")/support/classique_screen.sh"
source "$(dirname "$0")/support/classique_game.sh"
desktop_require_tools
desktop_start 150 || exit 1

BLUE=0000AA
title() { x xprop -id "$wid" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
title_is() { [ "$(title)" = "$1" ]; }
CLASSIQUE_SCORE='Alignix — 3 x 3, 3 alignés, degré 8 : '
# The cells framed in the marks' colour, by the frame's left line beside the cell's top.
framed_cells() {
    local points=() i
    for i in $(seq 0 8); do points+=("$(($(cell_x 3 3 "$i") - 14)),$(($(cell_y 3 3 "$i") - 9))"); done
    count "$(colours "${points[@]}" | sed "s/$BLUE/B/g")" B
}
# The cells whose centre shows the marks' dot (B), on the last shot.
dotted_rings_text() {
    local points=() i
    for i in $(seq 0 8); do points+=("$(cell_x 3 3 "$i"),$(cell_y 3 3 "$i")"); done
    colours "${points[@]}" | sed "s/$BLUE/B/g"
}
dots() { count "$(dotted_rings_text)" B; }
# The player's turn with the computer's last ring dotted, it alone.
turn_dotted() { players_turn && [ "$(dots)" = 1 ]; }
# What follows a cross: the line framed (seen once in `line_seen`), the next turn, or
# the result window.
line_seen=0
after_cross() {
    [ "$(framed_cells)" -ge 3 ] && { line_seen=1; look winning-line; return 0; }
    turn_or_result
}
look() { keep_shot "$1"; }
# Closes the window and waits for the game's end.
close_game() {
    x wmctrl -i -c "$wid"
    wait_end 10
    local status=$?
    [ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
}

# 1. --marks: every answer dots its ring alone; the line framed before the result.
start_game --marks || exit 1
wait_for 50 menu_shown || { fail "the menu is not shown"; keep_shot menu; }
title_is Alignix || fail "the title before any game is \"$(title)\", expected Alignix"
click_on Classique first_turn
looked=0
for _ in $(seq 5); do
    wait_for 100 turn_or_result || { fail "neither the player's turn nor a result: $(cells 3 3)"; keep_shot turn; break; }
    result_open && break
    board=$(cells 3 3)
    if [ "$(count "$board" o)" -gt 0 ]; then
        [ "$(dots)" = 1 ] || { fail "$(dots) rings dotted on $board, expected the last one alone"; keep_shot dots; }
        [ "$looked" = 0 ] && { look last-ring; looked=1; }
    fi
    cell=$(first_free_cell "$board")
    click_on "cell $cell" cross_at 3 3 "$cell" || break
    # A line is framed for a second once the game is over, before the result window.
    wait_for 100 after_cross || { fail "nothing followed the cross: $(cells 3 3)"; keep_shot after; break; }
done
wait_for 100 result_open || { fail "no result window after $(cells 3 3)"; keep_shot result; }
result=$(result_message)
[ "$result" = loss ] && [ "$line_seen" = 0 ] && { fail "the computer's line was never framed"; keep_shot no-line; }
case "$result" in
loss) counted="0 gagnée, 0 nulle, 1 perdue" ;;
draw) counted="0 gagnée, 1 nulle, 0 perdue" ;;
win) counted="1 gagnée, 0 nulle, 0 perdue" ;;
*) fail "the result window shows no known message: $result"; counted=? ;;
esac
title_is "$CLASSIQUE_SCORE$counted" || fail "after a $result the title is \"$(title)\""
look result
close_game

# 2. A restart: the marks and the score are remembered.
start_game || exit 1
wait_for 50 menu_shown || { fail "the menu is not shown after a restart"; keep_shot menu-again; }
click_on Classique first_turn
title_is "$CLASSIQUE_SCORE$counted" || fail "after a restart the title is \"$(title)\""
wait_for 100 players_turn || { fail "not the player's turn after a restart: $(cells 3 3)"; keep_shot turn-again; }
cell=$(first_free_cell "$(cells 3 3)")
click_on "cell $cell" turn_dotted || fail "the marks were not remembered: $(dotted_rings_text)"
close_game

# 3. --reset-scores --two-players: no score, and the rings put by a click.
start_game --reset-scores --two-players || exit 1
wait_for 50 menu_shown || { fail "the menu is not shown with two players"; keep_shot menu-two; }
click_on Classique first_turn
title_is Alignix || fail "after --reset-scores the title is \"$(title)\""
[ "$opened" = 0 ] || fail "the computer opened a game between two players"
symbol_at() { [ "$(cells 3 3 | cut -c$(($2 + 1)))" = "$1" ]; } # symbol cell
click_on "cell 4" eval '[ "$(count "$(cells 3 3)" xo)" = 1 ]'
first=$(cells 3 3 | cut -c5)
second=o
[ "$first" = o ] && second=x
click_on "cell 0" symbol_at "$second" 0 || fail "the second click did not put the other symbol: $(cells 3 3)"
look two-players
[ "$(cells 3 3)" = "${second}...${first}...." ] || fail "two players: the board is $(cells 3 3)"
close_game

[ "$failed" = 0 ] && echo "PASS: the marks, the score in the title and two players, in the window"
exit "$failed"
