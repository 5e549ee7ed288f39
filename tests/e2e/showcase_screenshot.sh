#!/bin/bash
# The form library's controls on a real display: every kind of control on one
# form, with the common controls of version 6. The image control shows where
# its coordinates say, pixel for pixel; the screenshot is kept to be looked at.
. "$(dirname "$0")/lib.sh"

caption="Tessarine controls"
start_program
wait_shown 30 "$caption" || fail "the showcase window did not appear"
wait_until 10 test -s "$output/program-$start_counter.log" || fail "the showcase said nothing"
read -r _ left top right bottom < <(grep '^image' "$output/program-$start_counter.log" | tr -d '\r')

shot="$output/showcase.png"
painted() {
    import -window root "$shot"
    [ "$(pixel "$shot" $((left + 150)) $((top + 90)))" = ff0000 ]
}
wait_until 20 painted || fail "the image control is not red at its place ($left,$top) in $shot"
[ "$(pixel "$shot" $((left + 50)) $((top)))" = ffff00 ] || fail "the frame drawn on the image is not at its top row"
[ "$(pixel "$shot" $((left - 1)) $((top + 90)))" != ff0000 ] || fail "the image reaches left of its place"
[ "$(pixel "$shot" $((right)) $((top + 90)))" != ff0000 ] || fail "the image reaches right of its place"

xdotool key alt+F4
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the showcase ended with code $code"
echo "Screenshot: $shot"
