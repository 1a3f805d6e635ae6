# shellcheck shell=bash
# The game in its real window on a virtual desktop, for the desktop test and the idle
# measure: Xvfb at 1280 x 1024 with openbox, the game started as ./dev/play starts it,
# clicks from xdotool and screenshots read by screen pixel. Sourced; the caller sets
# `game` (the alignix binary) and may override `fail`.
#
# The game's screen is in the window at scale 2, `top` window rows down (32 in full
# screen on 1280 x 1024); all coordinates below are the game's screen pixels.

desktop_tools="Xvfb xdotool openbox wmctrl xprop xwininfo import convert compare timeout"
desktop_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

work=$(mktemp -d)
xvfb_pid=
wm_pid=
game_pid= # the timeout around the game
pid=      # the game itself
wid=
top=0
game_timeout=120

# While it computes the game reads no request to quit, so it is killed outright.
kill_game() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    game_pid=
    pid=
}
# Ends the game, the window manager and the X server, keeping the session's folder (the
# remembered window among it) for another desktop_start.
desktop_stop() {
    kill_game
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    wm_pid=
    xvfb_pid=
    rm -f "$work/display"
}
desktop_cleanup() {
    desktop_stop
    rm -rf "$work"
}
trap desktop_cleanup EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
# ALIGNIX_DESKTOP_SHOTS=DIR keeps the screenshot of each failure there.
keep_shot() {
    local dir=${ALIGNIX_DESKTOP_SHOTS:-}
    [ -n "$dir" ] && mkdir -p "$dir" && cp "$work/shot.png" "$dir/${shot_prefix:-}$1.png" 2>/dev/null
    return 0
}
x() { timeout 10 "$@"; }

# A test without the desktop's tools is skipped (exit 77), naming the one missing.
desktop_require_tools() {
    local tool
    for tool in $desktop_tools; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not installed"; exit 77; }
    done
}

# A display number that no X server uses, in this root or another one on this machine
# (a chroot's test run has its own /tmp and lock files, but the same socket table).
free_display() {
    local n
    for n in $(seq 20 199); do
        [ -e "/tmp/.X$n-lock" ] && continue
        grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
        # A server still starting (a session that does not share the lock below) has
        # neither a lock file (-displayfd makes none) nor a socket yet.
        pgrep -f "Xvfb :$n( |\$)" >/dev/null 2>&1 && continue
        echo "$n"
        return 0
    done
    return 1
}

# Xvfb on a free display, ready once it says so; bounded by $1 seconds in all. No
# abstract socket, so that no client of another root's server can reach it by mistake. No
# reset when the last client leaves: the first check's client leaves just before openbox
# connects, and a server resetting then may refuse it.
xvfb_start() { # seconds [screen size, 1280x1024 by default]
    local n
    # One start at a time, so that two sessions never pick the same number (Xvfb with
    # -displayfd takes a number in use without a word). A file of its own: a server that
    # inherited the lock of an older version of this file, on /tmp itself, may still hold
    # that one.
    exec {lock}>>/tmp/.alignix-desktop-start.lock
    flock -w 30 "$lock"
    n=$(free_display) || { echo "FAIL: no free X display"; return 1; }
    # The server must not inherit the lock, or it would hold it for as long as it runs;
    # closed in a subshell, as {lock}<&- on the command itself would close the shell's
    # too, and so let the next start in before this server is up.
    (
        exec {lock}<&-
        exec timeout "$1" Xvfb ":$n" -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp -nolisten local \
            -noreset
    ) 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    exec {lock}>&-
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
    export DISPLAY=:$(head -n1 "$work/display")
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_RENDER_DRIVER SESSION_MANAGER
}

# Says whether the session's X server still runs, with what it wrote, when a start fails.
xvfb_report() {
    echo "Xvfb on $DISPLAY: $(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo gone)"
    cat "$work/xvfb.log"
    # A server that answered and then did not: whether its socket is still its own, and
    # which X servers run beside it (one started on the same number takes the socket).
    local n=${DISPLAY#:}
    echo "socket: $(ls -l "/tmp/.X11-unix/X$n" 2>&1)"
    echo "listening: $(grep -c "/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null)"
    echo "X servers: $(pgrep -a 'Xvfb|Xwayland|Xorg|Xephyr' 2>/dev/null | tr '\n' ';')"
}

# Xvfb with openbox on it, ready once it answers as the window manager. openbox is
# started once the server answers a client, not only once it has named its display.
desktop_start() { # seconds [screen size]
    xvfb_start "$@" || return 1
    for _ in $(seq 100); do
        x xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    timeout "$1" openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        x wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: openbox did not start"
    cat "$work/wm.log"
    xvfb_report
    return 1
}

# The game as ./dev/play starts it: the built binary from the project root, its window
# looked for during $window_wait seconds (10 unless the caller sets it).
# The window it remembers is kept in the session's own folder, never the user's. Options
# go to the game.
start_game() {
    (cd "$desktop_root" && XDG_CONFIG_HOME="$work/config" exec timeout -k 5 "$game_timeout" "$game" "$@") \
        >"$work/out" 2>"$work/err" &
    game_pid=$!
    local deadline=$((SECONDS + ${window_wait:-10}))
    wid=
    # A window that goes while the search looks at it (Wine makes and drops some at its
    # start) ends the search with an X error: it looks again.
    while [ -z "$wid" ] && [ "$SECONDS" -lt "$deadline" ]; do
        wid=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name '^Alignix$' \
            2>/dev/null | head -n1)
        [ -n "$wid" ] || sleep 0.1
    done
    [ -n "$wid" ] || { echo "FAIL: no window titled Alignix"; cat "$work/err"; return 1; }
    pid=$(x xdotool getwindowpid "$wid")
}

# The game's exit status once it ends, or 124 (and it is killed) when it does not end
# within $1 seconds.
wait_end() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        kill_game
        return 124
    fi
    wait "$game_pid"
    local status=$?
    game_pid=
    pid=
    return $status
}

geometry() {
    WIDTH='' HEIGHT=''
    eval "$(x xdotool getwindowgeometry --shell "$wid")"
}

wait_size() { # width height: the window's, within 5 s
    for _ in $(seq 25); do
        geometry
        [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return 0
        sleep 0.2
    done
    return 1
}

# The window manager's frame around the window, as the desktop has it: FRAME_X, FRAME_Y
# its top left, FRAME_W x FRAME_H its size, frame and title bar included; CLIENT_X and
# CLIENT_W the window's own left and width.
frame_geometry() {
    FRAME_X='' FRAME_Y='' FRAME_W='' FRAME_H=''
    local info extents left right top bottom
    info=$(x xwininfo -id "$wid" 2>/dev/null) || return 1
    extents=$(x xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    CLIENT_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    CLIENT_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
    FRAME_X=$((CLIENT_X - left))
    FRAME_Y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - top))
    FRAME_W=$((CLIENT_W + left + right))
    FRAME_H=$(($(sed -n 's/^ *Height: *//p' <<<"$info") + top + bottom))
}
frame_at() { frame_geometry && [ "$FRAME_X $FRAME_Y" = "$1 $2" ]; } # x y
# The whole frame, title bar and all, within a screen of that size.
frame_within() { # width height
    frame_geometry && [ "$FRAME_X" -ge 0 ] && [ "$FRAME_Y" -ge 0 ] &&
        [ $((FRAME_X + FRAME_W)) -le "$1" ] && [ $((FRAME_Y + FRAME_H)) -le "$2" ]
}
# The same, but the side borders, a pixel each, may pass the edges of a window as wide
# as the screen.
shown_within() { # width height
    frame_geometry && [ "$CLIENT_X" -ge 0 ] && [ "$FRAME_Y" -ge 0 ] &&
        [ $((CLIENT_X + CLIENT_W)) -le "$1" ] && [ $((FRAME_Y + FRAME_H)) -le "$2" ]
}
# Waits (at most $1 tenths of a second) for a test on the desktop, without a shot.
wait_until() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

shot() { x import -window "$wid" "$work/shot.png" 2>/dev/null; }
# The colours of the screen pixels "x,y ..." in the last shot, as words RRGGBB.
colours() {
    local format='' p
    for p in "$@"; do
        format+="%[hex:p{$((2 * ${p%,*})),$((top + 2 * ${p#*,}))}] "
    done
    convert "$work/shot.png" -format "$format" info: 2>/dev/null
}
GREY=AAAAAA BLACK=000000 WHITE=FFFFFF LIGHTRED=FF5555 CYAN=00AAAA
# The symbols' colours, as the game names them (CROSS_COLOUR, RING_COLOUR).
CROSS_COLOUR=$BLACK RING_COLOUR=$LIGHTRED

# A left click at (x, y); then at once the pointer rests at (630, 470), where the game
# draws nothing, so that it covers no pixel that is looked at (the game takes a click
# where it was made, wherever the pointer goes next).
click() {
    x xdotool mousemove --window "$wid" $((2 * $1 + 1)) $((top + 2 * $2 + 1)) click 1 \
        mousemove --window "$wid" 1261 $((top + 941))
}

# Waits (at most $1 tenths of a second) for a test to hold on a fresh shot.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq $(((tenths + 1) / 2))); do
        shot && "$@" && return 0
        sleep 0.2
    done
    return 1
}

# A click at (x, y) that must make a test hold within 10 s (a loaded machine is slow to
# show it). The game must take every click: one that shows nothing is a failure, never
# sent again.
act() { # what x y test...
    local what=$1 at_x=$2 at_y=$3
    shift 3
    click "$at_x" "$at_y"
    wait_for 100 "$@" && return 0
    fail "the click on $what at ($at_x, $at_y) showed nothing within 10 s"
    keep_shot "$(echo "$what" | tr -c 'a-z0-9\n' -)"
    return 1
}

# Holds for as long as `test` holds on every shot taken over $1 tenths of a second: for
# what must not happen, there is nothing to wait for but a while.
stays() { # tenths test...
    local tenths=$1
    shift
    for _ in $(seq $(((tenths + 1) / 2))); do
        shot && "$@" || return 1
        sleep 0.2
    done
}

# Where what differs from the background (the colour at its corner) in the rectangle
# (x, y) w x h ends, as an x; 0 when there is nothing.
content_end() { # x y w h
    local box w rest
    box=$(convert "$work/shot.png" -crop $((2 * $3))x$((2 * $4))+$((2 * $1))+$((top + 2 * $2)) +repage \
        -format '%@' info: 2>/dev/null)
    w=${box%%x*}
    rest=${box#*+}
    [ "${w:-0}" = 0 ] && { echo 0; return; }
    echo $((($1 * 2 + ${rest%%+*} + w) / 2))
}

# The six menu buttons show their light grey face left of their labels.
menu_shown() {
    [ "$(colours 12,10 12,27 12,44 149,10 149,27 149,44)" = "$(printf "$GREY %.0s" 1 2 3 4 5 6)" ]
}

# Board of lo rows and la columns: d1 its left edge (from la), d2 its top edge (from lo).
d1() { echo $((320 - (($1 - 1) * 35 + 30) / 2)); }
d2() { echo $((260 - (($1 - 1) * 35 + 30) / 2)); }
# Its checkered frame (light grey and black pixels side by side in the left bar) and the
# white title "Alignix " in the black band above the cells.
board_shown() { # lo la
    local left top_edge
    left=$(d1 "$2")
    top_edge=$(d2 "$1")
    case "$(colours $((left - 8)),$((top_edge + 40)) $((left - 7)),$((top_edge + 40)))" in
    "$GREY $BLACK " | "$BLACK $GREY ") ;;
    *) return 1 ;;
    esac
    [ "$(content_end $((left - 1)) $((top_edge - 30)) 80 16)" -gt $((left + 3 + 8 * 6)) ]
}

# The cells of a board, read from the last shot: "x" a cross (its black centre), "o" a
# ring (light red at its left), "." an empty light grey cell, "?" anything else.
cells() { # lo la
    local points=() i cx cy
    for ((i = 0; i < $1 * $2; i++)); do
        cx=$(($(d1 "$2") + 35 * (i % $2)))
        cy=$(($(d2 "$1") + 35 * (i / $2)))
        points+=("$((cx + 15)),$((cy + 15))" "$((cx + 2)),$((cy + 15))")
    done
    local words out=''
    words=($(colours "${points[@]}"))
    for ((i = 0; i < ${#words[@]}; i += 2)); do
        if [ "${words[i]}" = "$CROSS_COLOUR" ]; then
            out+=x
        elif [ "${words[i + 1]}" = "$RING_COLOUR" ]; then
            out+=o
        elif [ "${words[i]}" = "$GREY" ]; then
            out+=.
        else
            out+='?'
        fi
    done
    echo "$out"
}
count() { local s=${1//[^$2]/}; echo ${#s}; }
cell_x() { echo $(($(d1 "$2") + 35 * ($3 % $2) + 15)); } # lo la i: a cell's centre
cell_y() { echo $(($(d2 "$1") + 35 * ($3 / $2) + 15)); }
cross_at() { # lo la i
    local b
    b=$(cells "$1" "$2")
    [ "${b:$3:1}" = x ]
}
