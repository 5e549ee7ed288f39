#!/bin/bash
# The player opens the about window from the game's menu by its access key:
# it shows over the middle of the game window with the program's name in large
# letters, its version, the author and the buttons. The screenshot is kept to
# be looked at. Escape closes it and the game goes on until it is closed.
. "$(dirname "$0")/lib.sh"

start_program
wait_shown 30 "Tessarine game" || fail "the game window did not appear"
xdotool key alt+a
wait_until 20 window_exists "About" || fail "Alt+A did not open the about window"

# window_box CAPTION: "left top width height" of the window on the screen, frame included.
window_box() {
    local id
    id=$(windows_named "$1" | head -1)
    xdotool getwindowgeometry --shell "$id" |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
read -r left top width height < <(window_box "About")
read -r game_left game_top game_width game_height < <(window_box "Tessarine game")

# Over the middle of the game window.
centre_off_x=$(((left + width / 2) - (game_left + game_width / 2)))
centre_off_y=$(((top + height / 2) - (game_top + game_height / 2)))
[ "${centre_off_x#-}" -le 2 ] && [ "${centre_off_y#-}" -le 2 ] ||
    fail "the about window is not over the middle of the game window ($left,$top ${width}x$height in $game_left,$game_top ${game_width}x$game_height)"

# The client area lies at the bottom of the frame, 510 x 355 pixels.
frame=$(((width - 510) / 2))
client_left=$((left + frame))
client_top=$((top + height - frame - 355))
shot="$output/about-window.png"
# dark_share GEOMETRY: the share of dark pixels in that part of the screenshot.
dark_share() {
    convert "$shot" -crop "$1" +repage -colorspace Gray -threshold 35% -negate -format "%[fx:mean]" info:
}
# The name panel (295 x 65 at 15, 15 of the client area) holds the large name,
# and the version line below it text; the button row has its captions.
drawn() {
    import -window root "$shot"
    local name version buttons
    name=$(dark_share "295x65+$((client_left + 15))+$((client_top + 15))")
    version=$(dark_share "295x13+$((client_left + 15))+$((client_top + 85))")
    buttons=$(dark_share "160x25+$((client_left + 175))+$((client_top + 320))")
    awk -v n="$name" -v v="$version" -v b="$buttons" 'BEGIN { exit !(n > 0.08 && v > 0.03 && b > 0.03) }'
}
wait_until 20 drawn || fail "the about window shows no name, version or button captions ($shot)"

xdotool key Escape
wait_until 10 window_gone "About" || fail "Escape did not close the about window"
window_exists "Tessarine game" || fail "the game window went with the about window"

xdotool key alt+F4
code=$(exit_code_of "$started_exit_file" 30)
[ "$code" = 0 ] || fail "the game ended with code $code"
echo "Screenshot: $shot"
