#!/bin/bash
# A player drags a piece, takes the move back with Alt+Backspace and makes it
# again with Ctrl+Y, the view showing each time what it showed before; then
# backs out with Cancel at the question about the modified game, once at a
# picture load and once at closing, and the game stays as it was.
. "$(dirname "$0")/lib.sh"

picture="$output/quadrants.bmp"
quadrants_picture "$picture"

start_program
wait_until 30 window_exists "Tessarine game" || fail "the game window did not appear"
load_picture "$picture"
loaded="$output/loaded.png"
views_shown() {
    import -window root "$loaded"
    find_puzzle_view "$loaded"
}
wait_until 20 views_shown || fail "the picture is not shown in cells ($loaded)"
columns=$(((view_width + piece_width / 2) / piece_width))
rows=$(((view_height + piece_height / 2) / piece_height))
view="${view_width}x${view_height}+${view_left}+${view_top}"

shuffled="$output/shuffled.png"
changed() {
    import -window root "$shuffled"
    ! same_area "$loaded" "$shuffled" "$view"
}
press_until 20 "Tessarine" alt+r changed || fail "Alt+R did not shuffle the puzzle view"
# Settled: the same in two screenshots running.
previous="$output/previous.png"
cp "$loaded" "$previous"
settled() {
    import -window root "$shuffled"
    local same=1
    same_area "$previous" "$shuffled" "$view" && same=0
    cp "$shuffled" "$previous"
    return $same
}
wait_until 20 settled || fail "the shuffled view does not settle"

# Two cells out of place: their frames are black, not yellow.
cells=()
for ((row = 0; row < rows; ++row)); do
    for ((column = 0; column < columns; ++column)); do
        if [ "$(pixel "$shuffled" "$((view_left + column * piece_width))" "$((view_top + row * piece_height))")" = 000000 ]; then
            cells+=("$column $row")
        fi
    done
done
[ "${#cells[@]}" -ge 2 ] || fail "no two pieces out of place after the shuffle"
read -r from_column from_row <<<"${cells[0]}"
read -r to_column to_row <<<"${cells[1]}"
from_x=$((view_left + from_column * piece_width + piece_width / 2))
from_y=$((view_top + from_row * piece_height + piece_height / 2))
to_x=$((view_left + to_column * piece_width + piece_width / 2))
to_y=$((view_top + to_row * piece_height + piece_height / 2))
xdotool mousemove "$from_x" "$from_y" mousedown 1 mousemove "$((from_x + 5))" "$((from_y + 5))" \
    mousemove "$to_x" "$to_y" mouseup 1
# The pointer leaves the view, so that nothing it shows stays in the screenshots.
xdotool mousemove 5 5
dragged="$output/dragged.png"
moved() {
    import -window root "$dragged"
    ! same_area "$shuffled" "$dragged" "$view"
}
wait_until 20 moved || fail "the drag changed nothing"
cp "$dragged" "$previous"
dragged_settled() {
    import -window root "$dragged"
    local same=1
    same_area "$previous" "$dragged" "$view" && same=0
    cp "$dragged" "$previous"
    return $same
}
wait_until 20 dragged_settled || fail "the dragged view does not settle"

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
press_until 30 "Query" Escape window_gone "Query" || fail "Cancel did not close the question"
after_load="$(screenshot after-load)"
same_area "$dragged" "$after_load" "$view" || fail "Cancel at the load changed the board ($after_load)"

# Cancel at the question of closing: the window stays with its game.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "closing the modified game asked nothing"
press_until 30 "Query" Escape window_gone "Query" || fail "Cancel did not close the question at closing"
window_exists "Tessarine" || fail "Cancel at closing closed the window"
[ -s "$started_exit_file" ] && fail "Cancel at closing ended the game"
after_close="$(screenshot after-close)"
same_area "$dragged" "$after_close" "$view" || fail "Cancel at closing changed the board ($after_close)"

# No closes without saving.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "closing asked nothing the second time"
press_until 30 "Query" n test -s "$started_exit_file" || fail "No did not close the game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
echo "Screenshots: $shuffled $dragged $undone $redone $after_load $after_close"
