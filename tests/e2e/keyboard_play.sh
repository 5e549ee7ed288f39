#!/bin/bash
# A player plays a 5 x 5 game to its end with the keyboard alone: F5 loads a
# picture, Alt+R shuffles it, S saves the game (its map tells where each
# piece lies), Tab reaches the puzzle view, the arrows and Enter carry every
# piece home. The results come; after a new start the options file still
# holds the best result of the board.
. "$(dirname "$0")/lib.sh"

options="$(dirname "$program")/Tessarine.ini"
printf '[TessarineGame]\r\nColumnsCount=5\r\nRowsCount=5\r\n' >"$options"

start_program
wait_shown 30 "Tessarine game" || fail "the game window did not appear"
loaded="$output/loaded.png"
views_shown() {
    import -window root "$loaded"
    find_puzzle_view "$loaded"
}
# A first picture tells the size of the pieces; a second of the view's own
# shape is then cut into exactly 5 x 5 of them.
first="$output/first.bmp"
quadrants_picture "$first"
load_picture "$first"
wait_until 20 views_shown || fail "the first picture is not shown in cells ($loaded)"
picture="$output/quadrants.bmp"
convert "$first" -resize "$((5 * piece_width))x$((5 * piece_height))!" -type TrueColor "BMP3:$picture"
load_picture "$picture" "Tessarine"
wait_until 20 views_shown || fail "the picture is not shown in cells ($loaded)"
view="${view_width}x${view_height}+${view_left}+${view_top}"

shuffled="$output/shuffled.png"
shuffle "Tessarine" "$loaded" "$shuffled" "$view"

save_game_as_proposed
columns=$(game_value ResultedColumns)
rows=$(game_value ResultedRows)
[ "$columns" = 5 ] && [ "$rows" = 5 ] || fail "the game is $columns x $rows, not 5 x 5"
# holds[cell] = the home of the piece lying in the cell, both as row x columns + column.
declare -a holds
for ((cell = 0; cell < columns * rows; ++cell)); do
    holds[cell]=$(($(game_value "R$cell") * columns + $(game_value "C$cell")))
done

keyboard_to_puzzle_view
# Each cell in turn gets its own piece: picked up where it lies, dropped home.
moves=0
for ((target = 0; target < columns * rows; ++target)); do
    [ "${holds[target]}" = "$target" ] && continue
    for ((source = target + 1; source < columns * rows; ++source)); do
        [ "${holds[source]}" = "$target" ] && break
    done
    go_to "$source"
    xdotool key Return
    go_to "$target"
    xdotool key Return
    holds[source]=${holds[target]}
    holds[target]=$target
    moves=$((moves + 1))
done
[ "$moves" -gt 0 ] || fail "the shuffle left nothing to play"

wait_until 30 window_exists "Solved" || fail "the last piece home showed no results"
ending=$(screenshot ending)
answer_until 30 "Solved" Escape window_gone "Solved" || fail "the results did not close"

# A finished game is in the records: closing asks nothing about saving it.
press_until 30 "Tessarine" alt+F4 test -s "$started_exit_file" || fail "Alt+F4 did not close the finished game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
best() { tr -d '\r' <"$options" | awk -F= -v key="$1" '$1 == key {print $2; exit}'; }
[ "$(best Moves5x5)" = "$moves" ] || fail "the options file keeps $(best Moves5x5) as the best moves, not $moves"

# A new start reads the best result and keeps it.
start_program
wait_shown 30 "Tessarine game" || fail "the game window did not appear again"
press_until 30 "Tessarine game" alt+F4 test -s "$started_exit_file" || fail "Alt+F4 did not close the game again"
[ "$(best Moves5x5)" = "$moves" ] || fail "after a new start the best moves are $(best Moves5x5), not $moves"
[ -n "$(best Seconds5x5)" ] || fail "the options file keeps no best time"
echo "Played in $moves moves; the ending: $ending"
