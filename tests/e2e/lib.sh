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
    start_counter=$((start_counter + 1))
    started_exit_file="$output/exit-$start_counter"
    rm -f "$started_exit_file"
    (
        status=0
        wine "$program" "$@" >"$output/program-$start_counter.log" 2>&1 </dev/null &
        echo $! >"$output/pid-$start_counter"
        wait $! || status=$?
        echo "$status" >"$started_exit_file"
    ) &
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
