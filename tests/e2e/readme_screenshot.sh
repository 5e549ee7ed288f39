#!/bin/bash
# A game in play, for the README: a picture loaded through the open dialog
# and shuffled with Alt+R. The game window is kept as a small screenshot,
# readme-screenshot.png (under 100 KB), which docs/screenshot.png is a copy of.
. "$(dirname "$0")/lib.sh"

# A landscape: a sky of many shades, a sun, hills and a house.
picture="$output/landscape.bmp"
convert -size 1200x900 gradient:'#3a7bd5-#cfe9ff' \
    -fill '#ffd23f' -draw 'circle 900,220 900,320' \
    -fill '#2e8b57' -draw 'ellipse 300,900 700,330 180,360' \
    -fill '#3cb371' -draw 'ellipse 950,950 650,380 180,360' \
    -fill '#8b4513' -draw 'rectangle 520,560 680,720' -fill '#b22222' -draw 'polygon 500,560 600,470 700,560' \
    -fill white -draw 'ellipse 250,200 120,40 0,360' -draw 'ellipse 330,180 90,35 0,360' \
    -type TrueColor "BMP3:$picture"

start_program
wait_shown 30 "Tessarine game" || fail "the game window did not appear"
game_window=$(windows_named "Tessarine game" | head -1)
geometry=$(xdotool getwindowgeometry --shell "$game_window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}')
load_picture "$picture"

# The empty window has a few colours; the picture's sky alone has hundreds.
loaded="$output/loaded.png"
picture_shown() {
    import -window root "$loaded"
    [ "$(convert "$loaded" -crop "$geometry" +repage -format '%k' info:)" -gt 300 ]
}
wait_until 20 picture_shown || fail "the picture is not shown ($loaded)"

shuffled="$output/shuffled.png"
shuffle "Tessarine" "$loaded" "$shuffled" "$geometry"

small="$output/readme-screenshot.png"
convert "$shuffled" -crop "$geometry" +repage -resize 50% -colors 96 -strip "PNG8:$small"
size=$(stat -c %s "$small")
[ "$size" -lt 102400 ] || fail "the screenshot takes $size bytes"

# The shuffled game is unsaved: closing asks first, and No declines to save.
press_until 30 "Tessarine" alt+F4 window_exists "Query" || fail "closing the shuffled game asked nothing"
answer_until 30 "Query" n test -s "$started_exit_file" || fail "declining to save did not close the game"
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
echo "Screenshot: $small ($size bytes)"
