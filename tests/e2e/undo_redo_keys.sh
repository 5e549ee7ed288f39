#!/bin/bash
# Undo move and Redo move by their keys, each pressed once: Alt+Backspace
# takes a move back and Ctrl+Y, pressed right after it, makes the move again.
# A shortcut with Alt must leave the menu bar without the keyboard, or the
# next key goes to the menu; so no key here is pressed a second time.
. "$(dirname "$0")/lib.sh"

start_quadrants_game
shuffled="$output/shuffled.png"
shuffle "Tessarine" "$loaded" "$shuffled" "$view"
two_cells_out_of_place "$shuffled"
moved="$output/moved.png"
moved_from_shuffled() {
    import -window root "$moved"
    ! same_area "$shuffled" "$moved" "$view"
}
drag_until 30 "$from_column" "$from_row" "$to_column" "$to_row" moved_from_shuffled ||
    fail "the drag from cell $from_column,$from_row to $to_column,$to_row changed nothing"
wait_settled 20 "$moved" "$view" || fail "the board after the move does not settle ($moved)"

focus_window "Tessarine" || fail "the game window cannot take the keyboard"
xdotool key alt+BackSpace
undone="$output/undone.png"
as_shuffled() {
    import -window root "$undone"
    same_area "$shuffled" "$undone" "$view"
}
wait_until 10 as_shuffled || fail "Alt+Backspace, pressed once, did not take the move back ($undone)"
xdotool key ctrl+y
redone="$output/redone.png"
as_moved() {
    import -window root "$redone"
    same_area "$moved" "$redone" "$view"
}
wait_until 10 as_moved || fail "Ctrl+Y, pressed once after Alt+Backspace, did not make the move again ($redone)"

# Moved, the game asks before it closes; No closes it without saving.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "Alt+F4 did not ask to save the game"
answer_until 30 "Query" n test -s "$started_exit_file" || fail "No did not close the game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
echo "Screenshots: $shuffled $moved $undone $redone"
