#!/bin/bash
# A player drags a piece, takes the move back with Alt+Backspace and makes it
# again with Ctrl+Y, the view showing each time what it showed before; then
# backs out with Cancel at the question about the modified game, once at a
# picture load and once at closing, and the game stays as it was.
. "$(dirname "$0")/lib.sh"

start_quadrants_game
shuffled="$output/shuffled.png"
shuffle "Tessarine" "$loaded" "$shuffled" "$view"
two_cells_out_of_place "$shuffled"
dragged="$output/dragged.png"
moved() {
    import -window root "$dragged"
    ! same_area "$shuffled" "$dragged" "$view"
}
drag_until 30 "$from_column" "$from_row" "$to_column" "$to_row" moved || fail "the drag changed nothing"
# The pointer leaves the view, so that nothing it shows stays in the screenshots.
xdotool mousemove 5 5
wait_settled 20 "$dragged" "$view" || fail "the dragged view does not settle"

undone="$output/undone.png"
as_shuffled() {
    import -window root "$undone"
    same_area "$shuffled" "$undone" "$view"
}
press_until 20 "Tessarine" alt+BackSpace as_shuffled || fail "Alt+Backspace did not take the move back ($undone)"
redone="$output/redone.png"
as_dragged() {
    import -window root "$redone"
    same_area "$dragged" "$redone" "$view"
}
press_until 20 "Tessarine" ctrl+y as_dragged || fail "Ctrl+Y did not make the move again ($redone)"

# Cancel at the question of a picture load, asked once the picture is chosen: the same board.
other="$output/other.bmp"
convert -size 300x200 xc:'#ff00ff' -type TrueColor "BMP3:$other"
press_until 30 "Tessarine" F5 window_exists "Open" || fail "F5 did not open the picture dialog"
xdotool type --delay 5 "$(windows_path "$other")"
xdotool key Return
wait_until 30 window_exists "Query" || fail "a picture load over a modified game asked nothing"
answer_until 30 "Query" Escape window_gone "Query" || fail "Cancel did not close the question"
after_load="$(screenshot after-load)"
same_area "$dragged" "$after_load" "$view" || fail "Cancel at the load changed the board ($after_load)"

# Cancel at the question of closing: the window stays with its game.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "closing the modified game asked nothing"
answer_until 30 "Query" Escape window_gone "Query" || fail "Cancel did not close the question at closing"
window_exists "Tessarine" || fail "Cancel at closing closed the window"
[ -s "$started_exit_file" ] && fail "Cancel at closing ended the game"
after_close="$(screenshot after-close)"
same_area "$dragged" "$after_close" "$view" || fail "Cancel at closing changed the board ($after_close)"

# No closes without saving.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "closing asked nothing the second time"
answer_until 30 "Query" n test -s "$started_exit_file" || fail "No did not close the game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
echo "Screenshots: $shuffled $dragged $undone $redone $after_load $after_close"
