# Sourced by the scenarios: the real program under Wine on the run's X display,
# driven with xdotool. Everything polls with a time-out; nothing sleeps a fixed time.
#   usage: scenario.sh PROGRAM.exe WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

program=$1
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-env"
# The scenario's slot: a copy of the shared prefix, on a display of its own.
export WINEPREFIX
WINEPREFIX=$(wine_slot_prefix "$2")
DISPLAY=$(wine_slot_display "$WINEPREFIX")
if [ -z "${DISPLAY:-}" ]; then
    echo "No X display: the scenarios run on the displays tools/test starts." >&2
    exit 77
fi
export DISPLAY
output=$3
rm -rf "$output"
mkdir -p "$output/program"
# The program runs from a folder of the scenario's own: the files it writes
# beside itself (options, games, log) start afresh and stay out of the build.
cp "$program" "$output/program/"
program="$output/program/$(basename "$program")"
. "$(dirname "${BASH_SOURCE[0]}")/windows.sh"
wine_prepare_slot_prefix "$WINEPREFIX" x11 "$2"

# A failed check ends the programs it started that still run, so none is
# left behind to hold the test's output open.
fail() {
    echo "FAILED: $*" >&2
    import -window root "$output/failure.png" 2>/dev/null && echo "The screen then: $output/failure.png" >&2
    local pid_file
    for pid_file in "$output"/pid-*; do
        [ -f "$pid_file" ] || continue
        [ -s "$output/exit-${pid_file##*/pid-}" ] || kill "$(cat "$pid_file")" 2>/dev/null || true
    done
    exit 1
}

# start_program ARGS...: starts the program in the background; its exit code
# is written to $output/exit-<n> when it ends. Sets started_exit_file.
start_counter=0
start_program() {
    started_arguments=("$@")
    start_counter=$((start_counter + 1))
    started_exit_file="$output/exit-$start_counter"
    rm -f "$started_exit_file"
    (
        status=0
        # Wine's own reasons in the log when a start fails: a crash, or no desktop to show windows on.
        WINEDEBUG=-all,err+seh,err+winediag wine "$program" "$@" >"$output/program-$start_counter.log" 2>&1 \
            </dev/null &
        echo $! >"$output/pid-$start_counter"
        wait $! || status=$?
        echo "$status" >"$started_exit_file"
    ) &
}

# wait_shown SECONDS CAPTION: waits for the window of the program just
# started. Under load Wine can end a program at its very start, with code 3
# and before any window, when the slot's desktop process did not come up in
# time: such a start is made once more, saying so.
window_or_end() {
    window_exists "$1" || [ -s "$started_exit_file" ]
}
wait_shown() {
    wait_until "$1" window_or_end "$2"
    window_exists "$2" && return 0
    [ -s "$started_exit_file" ] && [ "$(cat "$started_exit_file")" = 3 ] || return 1
    echo "The start ended with code 3 before any window ($(tr '\n' ' ' <"$output/program-$start_counter.log")); starting again." >&2
    start_program "${started_arguments[@]}"
    wait_until "$1" window_exists "$2"
}

# load_picture FILE [CAPTION]: the player presses F5 in the game window (its
# caption "Tessarine game" unless given) and opens the picture through the
# real open dialog.
load_picture() {
    press_until 30 "${2:-Tessarine game}" F5 window_exists "Open" || fail "F5 did not open the picture dialog"
    xdotool type --delay 5 "$(windows_path "$1")"
    xdotool key Return
    wait_until 30 window_gone "Open" || fail "the picture dialog did not close"
}

# exit_code_of FILE SECONDS: the exit code once the program has ended.
exit_code_of() {
    wait_until "$2" test -s "$1" || fail "the program did not end within $2 s"
    cat "$1"
}

# screenshot NAME: the whole screen into $output/NAME.png; prints the path.
screenshot() {
    local file="$output/$1.png"
    import -window root "$file"
    echo "$file"
}

# pixel FILE X Y: the colour at a point of a screenshot, as rrggbb.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-6
}

# window_origin CAPTION: "x y" of the window's top-left corner on the screen.
window_origin() {
    local id
    id=$(windows_named "$1" | head -1)
    xdotool getwindowgeometry --shell "$id" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# windows_path PATH: the path as the programs under Wine see it (drive Z:).
windows_path() {
    printf 'Z:%s' "$1" | tr '/' '\\'
}

# bounding_box FILE COLOUR [GEOMETRY]: "width height left top" of the pixels of
# exactly that colour (rrggbb) in the screenshot, within the given part of it.
bounding_box() {
    local crop=${3:-}
    local box
    if [ -n "$crop" ]; then
        box=$(convert "$1" -crop "$crop" +repage -fill black +opaque "#$2" -format '%@' info:)
        local offset_x offset_y
        offset_x=$(echo "$crop" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1/')
        offset_y=$(echo "$crop" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\2/')
    else
        box=$(convert "$1" -fill black +opaque "#$2" -format '%@' info:)
        offset_x=0
        offset_y=0
    fi
    echo "$box" | sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/' |
        awk -v ox="$offset_x" -v oy="$offset_y" '{print $1, $2, $3 + ox, $4 + oy}'
}

# same_area FILE1 FILE2 GEOMETRY: true when both screenshots have the same pixels there.
# ImageMagick's policy refuses /dev/fd, so the crops go through files.
same_area() {
    local difference
    convert "$1" -crop "$3" +repage "$output/same-area-1.png"
    convert "$2" -crop "$3" +repage "$output/same-area-2.png"
    difference=$(compare -metric AE "$output/same-area-1.png" "$output/same-area-2.png" null: 2>&1 || true)
    [ "$difference" = 0 ]
}

# first_double_line FILE X Y LENGTH across|down COLOUR: the offset from (X, Y)
# of the second of the first two neighbouring pixels of the colour after the
# start, going across or down: where two frames of cells meet, the size of a cell.
first_double_line() {
    local geometry
    if [ "$5" = across ]; then
        geometry="${4}x1+$2+$3"
    else
        geometry="1x${4}+$2+$3"
    fi
    convert "$1" -crop "$geometry" +repage -depth 8 txt:- |
        awk -v want="#$(echo "$6" | tr 'a-f' 'A-F')" -v down="$5" '
            NR > 1 && !found {
                split($1, at, /[,:]/)
                offset = (down == "down") ? at[2] : at[1]
                hit = (index(toupper($3), want) == 1)
                # Reads on to the end: leaving early would break the pipe from convert.
                if (hit && previous && offset > 1) { print offset; found = 1 }
                previous = hit
            }'
}

# quadrants_picture FILE: four flat quadrants, red, green, blue and yellow.
quadrants_picture() {
    convert -size 700x700 xc:'#0000ff' \
        -fill '#ff0000' -draw 'rectangle 0,0 349,349' \
        -fill '#00ff00' -draw 'rectangle 350,0 699,349' \
        -fill '#ffff00' -draw 'rectangle 350,350 699,699' \
        -type TrueColor "BMP3:$1"
}

# find_puzzle_view FILE: in a screenshot of a new game of the quadrants
# picture, where the puzzle view is and how large its cells are: sets
# view_left, view_top, view_width, view_height, piece_width and piece_height.
# The original view lies in the left part of the window; its green quadrant
# (top right) tells where it ends, and the puzzle view lies right of it.
# Solved, every cell of the puzzle view has a yellow frame: yellow spans the
# whole view, and where two cells' frames meet, a cell ends.
find_puzzle_view() {
    local screen_width screen_height original_width original_left red_width red_height
    screen_width=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1]}')
    screen_height=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[2]}')
    read -r original_width _ original_left _ <<<"$(bounding_box "$1" 00ff00 \
        "$((screen_width * 45 / 100))x${screen_height}+0+0")"
    [ "${original_width:-0}" -gt 50 ] || return 1
    local puzzle_left=$((original_left + original_width + 4))
    local puzzle_part="$((screen_width - puzzle_left))x${screen_height}+${puzzle_left}+0"
    read -r red_width red_height _ _ <<<"$(bounding_box "$1" ff0000 "$puzzle_part")"
    read -r view_width view_height view_left view_top <<<"$(bounding_box "$1" ffff00 "$puzzle_part")"
    [ "${red_width:-0}" -gt 100 ] && [ "${red_height:-0}" -gt 100 ] || return 1
    piece_width=$(first_double_line "$1" "$view_left" "$((view_top + 3))" "$view_width" across ffff00)
    piece_height=$(first_double_line "$1" "$((view_left + 3))" "$view_top" "$view_height" down ffff00)
    [ -n "$piece_width" ] && [ -n "$piece_height" ]
}

# wait_settled SECONDS FILE GEOMETRY: takes screenshots into FILE until two
# running show the same there: whatever was being drawn is drawn.
wait_settled() {
    local previous="$output/settling.png"
    rm -f "$previous"
    settled_once() {
        import -window root "$2"
        local same=1
        [ -f "$previous" ] && same_area "$previous" "$2" "$3" && same=0
        cp "$2" "$previous"
        return $same
    }
    wait_until "$1" settled_once "$@"
}

# shuffle CAPTION LOADED SHUFFLED GEOMETRY: Alt+R, until the screenshot
# SHUFFLED differs from LOADED there and has settled.
shuffle() {
    changed_from_loaded() {
        import -window root "$3"
        ! same_area "$2" "$3" "$4"
    }
    press_until 20 "$1" alt+r changed_from_loaded "$@" || fail "Alt+R did not shuffle the puzzle ($3)"
    wait_settled 20 "$3" "$4" || fail "the shuffled puzzle does not settle ($3)"
}

# start_quadrants_game: starts the program, loads the quadrants picture and
# finds its views (find_puzzle_view); sets loaded, columns, rows and view.
start_quadrants_game() {
    picture="$output/quadrants.bmp"
    quadrants_picture "$picture"
    start_program
    wait_shown 30 "Tessarine game" || fail "the game window did not appear"
    load_picture "$picture"
    loaded="$output/loaded.png"
    views_shown() {
        import -window root "$loaded"
        find_puzzle_view "$loaded"
    }
    wait_until 20 views_shown || fail "the original and the puzzle view do not show the picture in cells ($loaded)"
    columns=$(((view_width + piece_width / 2) / piece_width))
    rows=$(((view_height + piece_height / 2) / piece_height))
    view="${view_width}x${view_height}+${view_left}+${view_top}"
}

# cell_area COLUMN ROW: the geometry of the cell's piece in the puzzle view,
# inside its frame.
cell_area() {
    echo "$((piece_width - 4))x$((piece_height - 4))+$((view_left + $1 * piece_width + 2))+$((view_top + $2 * piece_height + 2))"
}

# two_cells_out_of_place FILE: in a screenshot of the shuffled game, the first
# cell whose frame is black, not yellow, and the first after it whose piece
# looks different (two plain pieces of one colour swap unseen): sets
# from_column, from_row, to_column and to_row.
two_cells_out_of_place() {
    local cells=() row column cell
    for ((row = 0; row < rows; ++row)); do
        for ((column = 0; column < columns; ++column)); do
            if [ "$(pixel "$1" "$((view_left + column * piece_width))" "$((view_top + row * piece_height))")" = 000000 ]; then
                cells+=("$column $row")
            fi
        done
    done
    [ "${#cells[@]}" -ge 2 ] || fail "no two pieces out of place after the shuffle"
    read -r from_column from_row <<<"${cells[0]}"
    convert "$1" -crop "$(cell_area "$from_column" "$from_row")" +repage "$output/first-out-of-place.png"
    for cell in "${cells[@]:1}"; do
        read -r to_column to_row <<<"$cell"
        convert "$1" -crop "$(cell_area "$to_column" "$to_row")" +repage "$output/other-out-of-place.png"
        same_area "$output/first-out-of-place.png" "$output/other-out-of-place.png" \
            "$((piece_width - 4))x$((piece_height - 4))+0+0" || return 0
    done
    fail "no piece out of place looks different from the first one after the shuffle"
}

# drag_piece FROM_COLUMN FROM_ROW TO_COLUMN TO_ROW: the pointer drags the piece
# of one cell of the puzzle view onto another, at a hand's pace.
drag_piece() {
    local from_x=$((view_left + $1 * piece_width + piece_width / 2))
    local from_y=$((view_top + $2 * piece_height + piece_height / 2))
    local to_x=$((view_left + $3 * piece_width + piece_width / 2))
    local to_y=$((view_top + $4 * piece_height + piece_height / 2))
    xdotool mousemove "$from_x" "$from_y" sleep 0.1 mousedown 1 sleep 0.1 \
        mousemove "$((from_x + 5))" "$((from_y + 5))" sleep 0.1 mousemove "$to_x" "$to_y" sleep 0.1 mouseup 1
}

# drag_until SECONDS FROM_COLUMN FROM_ROW TO_COLUMN TO_ROW CHECK...: drags the
# piece and waits for the check to hold. A drag is a move, so it is made again
# only when it evidently missed: nothing came of it in drag_effect_seconds.
drag_effect_seconds=10
drag_until() {
    local deadline=$((SECONDS + $1)) from_column=$2 from_row=$3 to_column=$4 to_row=$5 patience
    shift 5
    while :; do
        drag_piece "$from_column" "$from_row" "$to_column" "$to_row"
        patience=$((deadline - SECONDS))
        [ "$patience" -le "$drag_effect_seconds" ] || patience=$drag_effect_seconds
        wait_until "$patience" "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

# save_game_as_proposed: S, and Enter in the save dialog, which proposes the
# picture's name in the games folder; sets game (the file written). Then
# game_value KEY reads a value of it.
save_game_as_proposed() {
    press_until 30 "Tessarine" s window_exists "Save As" || fail "S did not open the save dialog"
    xdotool key Return
    wait_until 30 window_gone "Save As" || fail "the save dialog did not close"
    game="$(dirname "$program")/TessarineGames/$(basename "${picture%.*}").tsg"
    wait_until 10 test -s "$game" || fail "no game file $game"
}
game_value() { tr -d '\r' <"$game" | awk -F= -v key="$1" '$1 == key {print $2; exit}'; }

# keyboard_to_puzzle_view: Tab goes from control to control until the puzzle
# view shows the cursor in its first cell, a frame of the keyboard's blue
# inside the cell; the cursor is then at cell 0 (go_to).
keyboard_to_puzzle_view() {
    cursor_shown() {
        screenshot focus >/dev/null
        [ "$(pixel "$output/focus.png" "$((view_left + 1))" "$((view_top + 5))")" = 0078d7 ]
    }
    focus_window "Tessarine" || fail "the game window cannot take the keyboard"
    local tries
    for tries in 1 2 3 4 5 6 7 8; do
        cursor_shown && break
        xdotool key Tab
        wait_until 2 cursor_shown && break
    done
    cursor_shown || fail "Tab did not bring the keyboard to the puzzle view ($output/focus.png: at" \
        "$((view_left + 1)),$((view_top + 5)) $(pixel "$output/focus.png" "$((view_left + 1))" "$((view_top + 5))"))"
    cursor=0
}

# go_to CELL: the arrow keys that carry the cursor to the cell (row x columns + column).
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
