#!/bin/bash
# A player loads a picture through the real open dialog, shuffles it with
# Alt+R, drags one piece onto another and saves the game; after a new start,
# Load last game brings back the same board.
. "$(dirname "$0")/lib.sh"

start_quadrants_game
shuffled="$output/shuffled.png"
shuffle "Tessarine" "$loaded" "$shuffled" "$view"
two_cells_out_of_place "$shuffled"
dragged="$output/dragged.png"
swapped() {
    import -window root "$dragged"
    # Each cell now shows what the other showed: both, for the piece still
    # dragged under the pointer shows the first cell's piece over the second.
    local cell="$((piece_width - 4))x$((piece_height - 4))+0+0"
    convert "$shuffled" -crop "$(cell_area "$from_column" "$from_row")" +repage "$output/from-before.png"
    convert "$dragged" -crop "$(cell_area "$to_column" "$to_row")" +repage "$output/to-after.png"
    convert "$shuffled" -crop "$(cell_area "$to_column" "$to_row")" +repage "$output/to-before.png"
    convert "$dragged" -crop "$(cell_area "$from_column" "$from_row")" +repage "$output/from-after.png"
    same_area "$output/from-before.png" "$output/to-after.png" "$cell" &&
        same_area "$output/to-before.png" "$output/from-after.png" "$cell"
}
drag_until 30 "$from_column" "$from_row" "$to_column" "$to_row" swapped ||
    fail "the drag from cell $from_column,$from_row to $to_column,$to_row swapped nothing"

# S saves the game through the real save dialog, under the name it offers:
# the picture's name in the games folder beside the program.
press_until 30 "Tessarine" s window_exists "Save As" || fail "S did not open the save dialog"
xdotool key Return
wait_until 30 window_gone "Save As" || fail "the save dialog did not close"
game="$(dirname "$program")/TessarineGames/quadrants.tsg"
wait_until 10 test -s "$game" || fail "no game file $game"

# Saved, the game closes without a question.
press_until 30 "Tessarine" alt+F4 test -s "$started_exit_file" || fail "Alt+F4 did not close the game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"

# A new start; Ctrl+Z loads the last game: the same board, pixel for pixel.
start_program
wait_shown 30 "Tessarine game" || fail "the game window did not appear again"
# The caption names the game; as a pattern, its backslashes and dots escaped.
game_pattern="Tessarine - $(windows_path "$game" | sed 's/[\\.]/\\&/g')"
press_until 30 "Tessarine game" ctrl+z window_exists "$game_pattern" || fail "Ctrl+Z did not load the last game"
reloaded="$output/reloaded.png"
same_board() {
    import -window root "$reloaded"
    same_area "$dragged" "$reloaded" "$view"
}
wait_until 20 same_board || fail "the last game does not show the board saved ($dragged, $reloaded)"
press_until 30 "$game_pattern" alt+F4 test -s "$started_exit_file" || fail "Alt+F4 did not close the game again"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code the second time"
echo "Screenshots: $loaded $shuffled $dragged $reloaded"
