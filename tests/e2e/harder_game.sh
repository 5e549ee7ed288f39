#!/bin/bash
# A player plays a 5 x 5 game whose pieces are mirrored and turned, and must
# be turned back, to its end: the keyboard carries every piece home and
# mirrors it back (Ctrl+Enter), the wheel and Page Down turn it upright. The
# results window comes, and its New game shuffles the same picture again.
. "$(dirname "$0")/lib.sh"

options="$(dirname "$program")/Tessarine.ini"
printf '[TessarineGame]\r\nColumnsCount=5\r\nRowsCount=5\r\nAllowFlip=TRUE\r\nTurnBack=TRUE\r\nAllowTurning=TRUE\r\n' \
    >"$options"

# The quadrants picture is square: its square pieces make 5 x 5.
start_quadrants_game
[ "$piece_width" = "$piece_height" ] || fail "the pieces are $piece_width x $piece_height, not square"
[ "$columns" = 5 ] && [ "$rows" = 5 ] || fail "the picture is cut into $columns x $rows, not 5 x 5"

shuffled="$output/shuffled.png"
shuffle "Tessarine" "$loaded" "$shuffled" "$view"

save_game_as_proposed
[ "$(game_value Turning)" = 1 ] && [ "$(game_value TurnBack)" = TRUE ] || fail "the game is of another kind ($game)"
# Each cell: the home of its piece (row x columns + column), whether it is
# mirrored, and its quarter turns.
declare -a holds mirrored turns
for ((cell = 0; cell < 25; ++cell)); do
    holds[cell]=$(($(game_value "R$cell") * 5 + $(game_value "C$cell")))
    mirrored[cell]=$([ "$(game_value "FH$cell")" = TRUE ] && echo 1 || echo 0)
    turns[cell]=$(game_value "T$cell")
done

keyboard_to_puzzle_view
# Turned clockwise a quarter: by the wheel towards the player over the cell,
# or by Page Down at the cursor, turn about.
turn_at() {
    if (($2 % 2 == 0)); then
        xdotool mousemove "$((view_left + ($1 % 5) * piece_width + piece_width / 2))" \
            "$((view_top + ($1 / 5) * piece_height + piece_height / 2))" click 5
    else
        xdotool key Next
    fi
}
moves=0
turned=0
for ((target = 0; target < 25; ++target)); do
    if [ "${holds[target]}" != "$target" ]; then
        for ((source = target + 1; source < 25; ++source)); do
            [ "${holds[source]}" = "$target" ] && break
        done
        go_to "$source"
        xdotool key Return
        go_to "$target"
        xdotool key Return
        for list in holds mirrored turns; do
            declare -n entries=$list
            swap=${entries[source]}
            entries[source]=${entries[target]}
            entries[target]=$swap
        done
        unset -n entries
        moves=$((moves + 1))
    fi
    go_to "$target"
    # Mirrored back as it shows, its turn then goes the other way.
    if [ "${mirrored[target]}" = 1 ]; then
        xdotool key ctrl+Return
        mirrored[target]=0
        turns[target]=$(((4 - turns[target]) % 4))
    fi
    while [ "${turns[target]}" != 0 ]; do
        turn_at "$target" "$turned"
        turned=$((turned + 1))
        turns[target]=$(((turns[target] + 1) % 4))
    done
done
[ "$moves" -gt 0 ] && [ "$turned" -gt 1 ] || fail "the shuffle left too little to play ($moves moves, $turned turns)"

wait_until 30 window_exists "Solved" || fail "the last piece upright at home showed no results"
ending=$(screenshot ending)
# New game is the results window's first button.
answer_until 30 "Solved" Return window_gone "Solved" || fail "New game did not close the results"
again="$output/again.png"
shuffled_again() {
    import -window root "$again"
    ! same_area "$loaded" "$again" "$view"
}
wait_until 20 shuffled_again || fail "New game did not shuffle the picture again ($again)"
wait_settled 20 "$again" "$view" || fail "the new game does not settle ($again)"

# The new game is in play: closing asks, and No declines to save it.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "closing the new game asked nothing"
answer_until 30 "Query" n test -s "$started_exit_file" || fail "declining to save did not close the game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
figure() { tr -d '\r' <"$options" | awk -F= -v key="$1" '$1 == key {print $2; exit}'; }
[ "$(figure Finished5x5-BQ)" = 1 ] || fail "the statistics keep $(figure Finished5x5-BQ) finished games, not 1"
[ "$(figure Started5x5-BQ)" = 2 ] || fail "the statistics keep $(figure Started5x5-BQ) started games, not 2"
[ "$(figure Moves5x5-BQ)" = "$moves" ] || fail "the best moves are $(figure Moves5x5-BQ), not $moves"
echo "Played in $moves moves and $turned turns; the ending: $ending"
