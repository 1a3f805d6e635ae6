#!/bin/bash
# Alignix played without a mouse: the real game in its window under a virtual X server
# with a window manager (openbox), driven by keys alone from xdotool and looked at by
# screenshots, at scale 2. Ctrl with a direction key jumps from button to button, Space
# clicks, the direction keys move the pointer a pixel at a time.
#
#     desktop_keyboard_tests.sh <alignix>   a whole Classique game to its result window
#                                           and OK, the direction keys' pixel steps, and
#                                           "Personnaliser": a list opened and an item
#                                           chosen, a radio, OK
#
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, wmctrl, xprop or
# ImageMagick). Every wait is bounded and the game runs under a timeout, so nothing here
# hangs. ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there.
set -u

game=$1
shot_prefix=keyboard-
source "$(dirname "$0")/support/desktop_session.sh"
source "$(dirname "$0")/support/classique_screen.sh"
source "$(dirname "$0")/support/classique_game.sh"
desktop_require_tools
desktop_start 150 || exit 1

keys() { x xdotool key --delay 20 "$@"; }
# Ctrl with a direction key jumps to the next button that way: down and right as far as they go end on
# the board's bottom right cell, wherever the pointer was (on the menu, on the board).
to_last_cell() { keys ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Right ctrl+Right ctrl+Right; }
to_cell() { # i on 3 x 3
    local moves=() n
    to_last_cell
    for ((n = 0; n < 2 - $1 / 3; n++)); do moves+=(ctrl+Up); done
    for ((n = 0; n < 2 - $1 % 3; n++)); do moves+=(ctrl+Left); done
    [ ${#moves[@]} -gt 0 ] && keys "${moves[@]}"
    return 0
}
# Keys that must make a test hold within 10 s.
by_keys() { # what keys-command test...
    local what=$1 send=$2
    shift 2
    eval "$send"
    wait_for 100 "$@" && return 0
    fail "$what showed nothing within 10 s"
    keep_shot "$(echo "$what" | tr -c 'a-z0-9\n' -)"
    return 1
}

# The keys' side of the Classique game: up and left as far as they go reach the menu's
# first button, "Classique"; the result window's OK is its only target, so one
# Ctrl+direction key reaches it from the last cell played, even the way no other target lies.
keys_on() { # what test...
    local what=$1
    shift
    case "$what" in
    Classique) by_keys "$what" "keys ctrl+Up ctrl+Up ctrl+Up ctrl+Up ctrl+Left ctrl+Left ctrl+Left space" "$@" ;;
    "the result's OK") by_keys "$what" "keys ctrl+Down space" "$@" ;;
    "cell "*) by_keys "$what" "to_cell ${what#cell }; keys space" "$@" ;;
    esac
}

start_game || exit 1
# The real pointer off the window, where it sends the game nothing.
x xdotool mousemove 1279 1023
x xdotool windowactivate --sync "$wid" 2>/dev/null || x xdotool windowfocus --sync "$wid"
wait_for 50 menu_shown || { fail "the menu's light grey buttons are not shown"; keep_shot menu; }
play_classique keys_on

# The direction keys: a pixel a tap, Shift too, from the top left corner where the new game put
# the pointer.
by_keys "ten taps on Right and five on Down" "keys Right Right Right Right Right Right Right Right Right Right shift+Down shift+Down shift+Down shift+Down shift+Down" arrow_shown 10,5

# "Personnaliser" (180, 150)-(450, 370), by its face, the width list's white box and OK's
# light grey face; the width list open (its frame under the box, white items); the radio
# for 4 symbols on (its dot) and the one for 3 off.
dialog_shown() { [ "$(colours 190,200 300,212 230,343)" = "$CYAN $WHITE $GREY " ]; }
width_list_open() { dialog_shown && [ "$(colours 300,223 300,225)" = "$BLACK $WHITE " ]; }
width_list_closed() { dialog_shown && [ "$(colours 300,223)" = "$CYAN " ]; }
four_symbols() { width_list_closed && [ "$(colours 345,272 320,272)" = "$BLACK $WHITE " ]; }
dialog_gone() { ! dialog_shown && board_shown 3 5; }
# From the arrow's corner: up finds no target, so the nearest, "Classique", then right
# "Personnaliser". In the dialog only its controls are targets: right of the menu's
# button, the width list's arrow; open, left of it the list's first item, and down to the
# third, "5"; down from there the radio for 4, then "Annuler" and OK left of it.
by_keys "Personnaliser" "keys ctrl+Up ctrl+Right space" dialog_shown &&
    by_keys "the width list's arrow" "keys ctrl+Right Return" width_list_open &&
    by_keys "the width list's item 5" "keys ctrl+Left ctrl+Down ctrl+Down space" width_list_closed &&
    by_keys "the radio for 4" "keys ctrl+Down space" four_symbols &&
    by_keys "the dialog's OK" "keys ctrl+Down ctrl+Left space" dialog_gone

x wmctrl -i -c "$wid"
wait_end 10
status=$?
[ "$status" = 0 ] || fail "the close button ended the game with status $status, expected 0"
[ "$failed" = 0 ] && echo "PASS: a Classique game and \"Personnaliser\" played with the keys alone"
exit "$failed"
