#!/bin/bash
# The game starts and shows its window; a second start ends at once with code 0
# and shows nothing; the player closes the window and the game ends with code 0.
. "$(dirname "$0")/lib.sh"

caption="Tessarine game"
window_gone "$caption" || fail "a game window is already open"

start_program
wait_shown 30 "$caption" || fail "the game window did not appear"
first_exit=$started_exit_file

# The window is painted: a point of its client area has the face colour, not
# the black screen. Shown and painted are two steps: poll for the second.
read -r left top < <(window_origin "$caption")
painted() {
    shot=$(screenshot start)
    [ "$(pixel "$shot" $((left + 100)) $((top + 100)))" != "000000" ]
}
wait_until 10 painted || fail "the game window is not painted (black at $left+100,$top+100 in $shot)"

start_program
second_exit=$started_exit_file
code=$(exit_code_of "$second_exit" 30)
[ "$code" = 0 ] || fail "the second start ended with code $code"
[ "$(windows_named "$caption" | wc -l)" = 1 ] || fail "the second start showed a window"

# Closed as a player closes it: Alt+F4 on the focused window.
xdotool key alt+F4
code=$(exit_code_of "$first_exit" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
wait_until 10 window_gone "$caption" || fail "the game window stayed after closing"
echo "Screenshot: $shot"
