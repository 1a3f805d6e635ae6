# shellcheck shell=bash
# The Classique game's screens read from the desktop session's screenshots (sourced after
# desktop_session.sh): the result window and its message, the player's turn on 3 x 3, the
# first turn of a game, the arrow.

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

# Whether the computer opened the game on screen (its ring in the centre), set when the
# game's first turn is seen.
opened=0
# The player's turn on 3 x 3: the game is not over (no result window, and none coming
# after the last move's pause) and the computer has answered every cross (rings =
# crosses, and one more when it opened).
players_turn() {
    result_open && return 1
    local b
    b=$(cells 3 3)
    [[ "$b" != *'?'* ]] && ! over "$b" && [ "$(count "$b" o)" = $(($(count "$b" x) + opened)) ]
}
turn_or_result() { result_open || players_turn; }
# A 3 x 3 board on which the game is over: full, or a line of three.
over() { # board
    local b=$1 line
    [[ "$b" != *.* ]] && return 0
    for line in 012 345 678 036 147 258 048 246; do
        local p=${b:${line:0:1}:1}
        [ "$p" != . ] && [ "${b:${line:1:1}:1}" = "$p" ] && [ "${b:${line:2:1}:1}" = "$p" ] && return 0
    done
    return 1
}
# The arrow, at the top left corner where a new game puts it or where the clicks leave
# the real pointer: the game reads the mouse (it hides the pointer while it pauses).
# Or, given tips "x,y", at one of them.
arrow_shown() {
    local tips=("$@") points=() t
    [ ${#tips[@]} -gt 0 ] || tips=(0,0 630,470)
    for t in "${tips[@]}"; do
        points+=("$((${t%,*} + 2)),$((${t#*,} + 5))")
    done
    [[ "$(colours "${points[@]}")" == *$WHITE* ]]
}
# The first turn of a new game: an empty board, or the computer's ring alone in the
# centre, and the pause before the game over (the arrow shown on two shots in a row: the
# frame that follows the hiding of the pointer may still show it); it tells `opened`.
first_turn() {
    result_open && return 1
    arrow_shown || return 1
    shot && arrow_shown || return 1
    local b
    b=$(cells 3 3)
    case "$b" in
    .........) opened=0 ;;
    ....o....) opened=1 ;;
    *) return 1 ;;
    esac
}
# The first turn of a game the player opens (the board before it still shows the
# computer's ring).
players_first_turn() { first_turn && [ "$opened" = 0 ]; }

# The first free cell of a board in the order the scripted player takes them (the
# centre, the corners, then the edges); nothing when the board is full.
first_free_cell() { # board
    local i
    for i in 4 0 8 2 6 1 3 5 7; do
        [ "${1:i:1}" = . ] && { echo "$i"; return; }
    done
}
