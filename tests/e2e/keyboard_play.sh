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

press_until 30 "Tessarine" s window_exists "Save As" || fail "S did not open the save dialog"
xdotool key Return
wait_until 30 window_gone "Save As" || fail "the save dialog did not close"
game="$(dirname "$program")/TessarineGames/quadrants.tsg"
wait_until 10 test -s "$game" || fail "no game file $game"
value() { tr -d '\r' <"$game" | awk -F= -v key="$1" '$1 == key {print $2; exit}'; }
columns=$(value ResultedColumns)
rows=$(value ResultedRows)
[ "$columns" = 5 ] && [ "$rows" = 5 ] || fail "the game is $columns x $rows, not 5 x 5"
# holds[cell] = the home of the piece lying in the cell, both as row x columns + column.
declare -a holds
for ((cell = 0; cell < columns * rows; ++cell)); do
    holds[cell]=$(($(value "R$cell") * columns + $(value "C$cell")))
done

# Tab goes from control to control until the puzzle view shows the cursor
# in its first cell: a frame of the keyboard's blue inside the cell.
cursor_shown() {
    screenshot focus >/dev/null
    [ "$(pixel "$output/focus.png" "$((view_left + 1))" "$((view_top + 5))")" = 0078d7 ]
}
focus_window "Tessarine" || fail "the game window cannot take the keyboard"
for _ in 1 2 3 4 5 6 7 8; do
    cursor_shown && break
    xdotool key Tab
    wait_until 2 cursor_shown && break
done
cursor_shown || fail "Tab did not bring the keyboard to the puzzle view ($output/focus.png: at $((view_left + 1)),$((view_top + 5)) $(pixel "$output/focus.png" "$((view_left + 1))" "$((view_top + 5))"))"

# The keys that carry the cursor from one cell to another.
cursor=0
go_to() {
    local column=$(($1 % columns)) row=$(($1 / columns))
    local at_column=$((cursor % columns)) at_row=$((cursor / columns))
    local keys=()
    while ((at_column < column)); do keys+=(Right); at_column=$((at_column + 1)); done
    while ((at_column > column)); do keys+=(Left); at_column=$((at_column - 1)); done
    while ((at_row < row)); do keys+=(Down); at_row=$((at_row + 1)); done
    while ((at_row > row)); do keys+=(Up); at_row=$((at_row - 1)); done
    ((${#keys[@]} == 0)) || xdotool key --delay 20 "${keys[@]}"
    cursor=$1
}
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
