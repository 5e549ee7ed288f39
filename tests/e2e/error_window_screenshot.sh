#!/bin/bash
# A real failure on a real display: reading a picture that is not there ends
# in the error window over the main window, with the failure message and its
# report in the message area. Log appends them to "Errors.log" in the program
# folder; Escape closes the window and the program goes on until it is closed.
# The screenshot is kept to be looked at.
. "$(dirname "$0")/lib.sh"

# The program folder is the output folder, so the log lands there.
cp "$program" "$output/ErrorScenario.exe"
program="$output/ErrorScenario.exe"
log="$output/program-1.log"

start_program
wait_shown 30 "Tessarine error scenario" || fail "the main window did not appear"
wait_until 30 window_exists "Error" || fail "the error window did not appear"
wait_until 10 grep -q '^okay' "$log" || fail "the scenario did not tell where the error window lies"
read -r _ left top right bottom < <(grep '^memo' "$log" | tr -d '\r')
read -r _ okay_left okay_top _ _ < <(grep '^okay' "$log" | tr -d '\r')

shot="$output/error-window.png"
# The message area has the face colour of the window (taken between the
# area and the buttons) and dark text on it.
face_share() {
    convert "$shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -fill black -fuzz 2% +opaque "#$face" -fill white -fuzz 2% -opaque "#$face" -format "%[fx:mean]" info:
}
dark_share() {
    convert "$shot" -crop "$((right - left - 24))x$((bottom - top - 4))+$((left + 2))+$((top + 2))" +repage \
        -colorspace Gray -threshold 35% -negate -format "%[fx:mean]" info:
}
drawn() {
    import -window root "$shot"
    face=$(pixel "$shot" $((okay_left - 10)) $((okay_top - 5)))
    awk -v f="$(face_share)" -v d="$(dark_share)" 'BEGIN { exit !(f > 0.6 && d > 0.02) }'
}
wait_until 20 drawn || fail "the message area shows no text on the face colour ($left,$top) in $shot"

# Log, by its access key: the entry is the message area between two star lines.
xdotool key alt+l
has_entry() {
    [ -f "$output/Errors.log" ] && grep -q 'There is no such file.' "$output/Errors.log"
}
wait_until 10 has_entry || fail "Log wrote no entry"
head -c 30 "$output/Errors.log" | grep -q '^\*\*\*\*\*\*\*\*\*\*DESCRIPTION' || fail "the entry does not start as a log entry"
grep -q 'Failed to load file.' "$output/Errors.log" || fail "the entry has no failure message"
grep -q 'Missing picture.jpg' "$output/Errors.log" || fail "the entry does not name the missing file"
grep -q '\* Function: "ReadPicture"' "$output/Errors.log" || fail "the entry does not name the raising routine"

# Escape answers Okay: the error window goes, the program goes on.
xdotool key Escape
wait_until 10 window_gone "Error" || fail "Escape did not close the error window"
wait_until 10 grep -q '^closed' "$log" || fail "the handler did not go on after the error window"
window_exists "Tessarine error scenario" || fail "the main window went with the error window"

# The main window has the focus back; the player closes it.
xdotool key alt+F4
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the scenario ended with code $code"
echo "Screenshot: $shot"
