#!/bin/bash
# The real window under a virtual X server: alignix-demo opens "Alignix" at twice the
# screen's size on a 1280 x 1024 display, shows the picture through the palette with
# our arrow for the pointer, maps clicks to screen pixels (margins included after a
# resize), keeps F11 from the keyboard, and ends with status 0 on its quit box and on
# a request to quit.
#
#     sdl_window_test.sh <alignix-demo>
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool). Without ImageMagick the
# picture is not looked at.
set -u

demo=$1
for tool in Xvfb xdotool timeout; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not installed"; exit 77; }
done
screenshots=1
if ! command -v import >/dev/null 2>&1 || ! command -v convert >/dev/null 2>&1; then
    echo "note: ImageMagick is not installed; the window's pixels are not checked"
    screenshots=0
fi

# The virtual X server alone: no window manager, so the window is just as SDL made it.
game=$demo
source "$(dirname "$0")/support/desktop_session.sh"
xvfb_start 120 || exit 1

start_demo() {
    : >"$work/out"
    timeout 60 "$demo" >"$work/out" 2>"$work/err" &
    demo_pid=$!
    game_pid=$demo_pid # for the session's clean-up
    wid=$(x xdotool search --sync --onlyvisible --name '^Alignix$' | head -n1)
    [ -n "$wid" ] || { echo "FAIL: no window titled Alignix"; cat "$work/err"; exit 1; }
}

# Waits (at most 5 s) for a line of the demo's output.
expect_line() {
    for _ in $(seq 50); do
        grep -qx "$1" "$work/out" && return 0
        sleep 0.1
    done
    fail "the demo did not write \"$1\"; it wrote: $(tr '\n' '|' <"$work/out")"
}

# The colour of a window pixel, as "r,g,b".
pixel() {
    x import -window "$wid" "$work/shot.png" 2>/dev/null || return
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Waits (at most 5 s) for a window pixel to show a colour.
expect_pixel() {
    [ "$screenshots" = 1 ] || return 0
    local got=
    for _ in $(seq 25); do
        got=$(pixel "$1" "$2")
        [ "$got" = "$3" ] && return 0
        sleep 0.2
    done
    fail "window pixel $1,$2 is $got, expected $3 ($4)"
}

click() { # window x, window y, button
    x xdotool mousemove --window "$wid" "$1" "$2" click "$3"
}

# Waits for the demo to end; its exit status, or 124 if it did not end.
wait_end() {
    for _ in $(seq 50); do
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$demo_pid"
    local status=$?
    demo_pid=
    return $status
}

start_demo

# Size: the largest whole scale that fits 1280 x 1024 is 2.
eval "$(x xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1280x960"

# The picture, scaled by 2: the yellow bar of the palette (screen 560..599 x 448..471).
expect_pixel 1160 920 255,255,85 "yellow palette bar"
expect_pixel 121 921 0,0,170 "blue palette bar"

# Clicks land on the screen pixel under the pointer, each button on its own bit.
click 301 203 1
expect_line "press 150 101 buttons 1"
click 500 600 3
expect_line "press 250 300 buttons 2"
click 800 700 2
expect_line "press 400 350 buttons 4"

# Our arrow, scaled like the screen, with its tip on the pointer at screen (250, 300):
# its body is white 8 rows down and 2 across, over black in the framebuffer.
x xdotool mousemove --window "$wid" 500 600
expect_pixel $((2 * 252)) $((2 * 308)) 255,255,255 "arrow body"

# Keys: text as bytes, Enter 13; F11 belongs to the window and is never a key.
x xdotool mousemove --window "$wid" 640 480
x xdotool type "a"
expect_line "key 97"
# Events come in order: once the Return is seen, both F11 presses were handled before it.
x xdotool key F11
x xdotool key F11
x xdotool key Return
expect_line "key 13"
keys=$(grep -c '^key' "$work/out")
[ "$keys" = 2 ] || fail "expected the keys 97 and 13 alone, got: $(grep '^key' "$work/out" | tr '\n' '|')"

# Resized to 1000 x 800: twice the screen no longer fits, so it fills the width at 4:3,
# 1000 x 750, 25 rows down, drawable pixel = 0.64 screen pixel.
x xdotool windowsize "$wid" 1000 800
for _ in $(seq 25); do
    eval "$(x xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 1000 ] && break
    sleep 0.2
done
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 800 ] || fail "window did not resize: ${WIDTH}x${HEIGHT}"
expect_pixel 900 740 255,255,85 "yellow bar after the resize"
expect_pixel 5 5 0,0,0 "black margin"
click 626 495 1
expect_line "press 400 300 buttons 1"
click 0 3 1
expect_line "press 0 0 buttons 1"
click 999 799 1
expect_line "press 639 479 buttons 1"

# The quit box (screen 560..631 x 8..31) ends the demo with status 0.
click 922 57 1
expect_line "quit 590 20"
wait_end
status=$?
[ "$status" = 0 ] || fail "the demo ended with status $status after its quit box"

# A request to quit from the host (what the close button sends) ends the run with 0 too.
start_demo
kill -TERM "$demo_pid"
wait_end
status=$?
[ "$status" = 0 ] || fail "the demo ended with status $status on a request to quit"

# No display at all: the graphics start fails and says so.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=x11 timeout 20 "$demo" 2>/dev/null)
status=$?
[ "$status" = 1 ] || fail "without a display the demo ended with $status, expected 1"
case "$out" in
"Graphics error: "*"cannot open a window: "*) ;;
*) fail "without a display the demo wrote: $out" ;;
esac

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
