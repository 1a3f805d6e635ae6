# shellcheck shell=bash
# One whole Classique game for the desktop tests, by whichever input the caller drives
# (sourced after classique_screen.sh): the player takes the first free cell of a fixed
# order and waits for the computer's ring, until the result window opens; then its OK.

# `press` sends one input and waits for its test: `press WHAT TEST...`, WHAT being
# "Classique" (the menu's button), "cell N" (on 3 x 3) or "the result's OK".
play_classique() { # press
    local press=$1 board cell result
    "$press" Classique first_turn || return
    # The computer's opening move, and the pause after it, come before the first turn.
    for _ in $(seq 5); do
        wait_for 100 turn_or_result || { fail "neither the player's turn nor a result: $(cells 3 3)"; keep_shot turn; return; }
        result_open && break
        board=$(cells 3 3)
        cell=$(first_free_cell "$board")
        [ -n "$cell" ] || { fail "no free cell on $board and no result window"; keep_shot full; return; }
        "$press" "cell $cell" cross_at 3 3 "$cell" || return
    done
    wait_for 100 result_open || { fail "no result window after $(cells 3 3)"; keep_shot result; return; }
    result=$(result_message)
    echo "result window: $result"
    case "$result" in
    loss | draw | win) ;;
    *) fail "the result window shows no known message: $result"; keep_shot message ;;
    esac
    "$press" "the result's OK" first_turn
}

# The mouse's side of the Classique game: a click on the menu's button, a cell's centre
# or the result's OK.
click_on() { # what test...
    local what=$1
    shift
    case "$what" in
    Classique) act "$what" 50 14 "$@" ;;
    "the result's OK") act "$what" 285 247 "$@" ;;
    "cell "*) act "$what" "$(cell_x 3 3 "${what#cell }")" "$(cell_y 3 3 "${what#cell }")" "$@" ;;
    esac
}
