# Sourced by lib.sh: the windows on the X display found by their captions,
# given the keyboard and sent keys, as a player does. Everything polls with a
# time-out; nothing sleeps a fixed time.

# wait_until SECONDS COMMAND...: polls the command until it succeeds.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The shown X windows whose title is exactly the caption. A window made but
# not shown yet, or hidden again, keeps its title: it does not count.
windows_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

window_exists() {
    [ -n "$(windows_named "$1")" ]
}

# focus_window CAPTION: gives the window (its caption a pattern as for
# windows_named) the keyboard, as the player would: a click on its title bar.
# Without a window manager the X focus can fall back to the root when a dialog
# goes, and Wine then takes its windows for inactive, whatever the X focus.
focus_window() {
    local id="" x y width height best=0 candidate click_x click_y
    # The application's own window can carry the same caption: take the largest.
    for candidate in $(windows_named "$1"); do
        read -r x y width height < <(xdotool getwindowgeometry --shell "$candidate" |
            awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
        if [ "$((width * height))" -gt "$best" ]; then
            best=$((width * height))
            id=$candidate
            click_x=$((x + width / 2))
            click_y=$((y + 8))
        fi
    done
    [ -n "$id" ] || return 1
    xdotool mousemove "$click_x" "$click_y" click 1
    wait_until 5 has_focus "$id"
}

has_focus() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null || true)" = "$1" ]
}

# press_until SECONDS CAPTION KEYS CHECK...: gives the window the keyboard and
# presses the keys until the check holds. The X focus can still move away
# just after a dialog closed, so a press that found no focus is repeated.
press_until() {
    local limit=$1 caption=$2 keys=$3
    shift 3
    local deadline=$((SECONDS + limit))
    while :; do
        focus_window "$caption" || true
        xdotool key $keys
        wait_until 3 "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

window_gone() {
    [ -z "$(windows_named "$1")" ]
}
