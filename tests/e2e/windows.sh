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
# Two clicks in a row land 20 pixels apart, so that they never make the double
# click that maximises a window. The other way round, Wine can hold a window
# for active while the X focus stays on the window behind it, and a click on
# the active window then moves no focus: the X focus is handed to it directly.
focus_clicks=0
focus_window() {
    local id="" x y width height best=0 candidate click_x click_y
    # The application's own window can carry the same caption: take the largest.
    for candidate in $(windows_named "$1"); do
        read -r x y width height < <(xdotool getwindowgeometry --shell "$candidate" |
            awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
        if [ "$((width * height))" -gt "$best" ]; then
            best=$((width * height))
            id=$candidate
            click_x=$((x + width / 2 + (focus_clicks % 2) * 20))
            click_y=$((y + 8))
        fi
    done
    [ -n "$id" ] || return 1
    focus_clicks=$((focus_clicks + 1))
    xdotool mousemove "$click_x" "$click_y" click 1
    focused_window=$id
    wait_until 2 has_focus "$id" && return 0
    xdotool windowfocus "$id" 2>/dev/null || true
    wait_until 3 has_focus "$id"
}

has_focus() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null || true)" = "$1" ]
}

# press_until SECONDS CAPTION KEYS CHECK...: gives the window the keyboard,
# presses the keys and waits for the check to hold. Keys are commands: a
# second S or Alt+F4 opens a second dialog or closes another window, so they
# are pressed again only when the press evidently missed: the X focus, which
# can still move just after a dialog closed, had left the window by the time
# the keys were pressed, and no effect came in key_effect_seconds.
key_effect_seconds=10
press_until() {
    local limit=$1 caption=$2 keys=$3
    shift 3
    local deadline=$((SECONDS + limit)) patience pressed=0
    while :; do
        if focus_window "$caption"; then
            xdotool key $keys
            pressed=1
            patience=$((deadline - SECONDS))
            if has_focus "$focused_window"; then
                # The keys reached the window: their effect comes, or the check fails.
                wait_until "$patience" "$@"
                return
            fi
            # The focus left at once: by the keys' own effect (a dialog, the window
            # closed), or before them.
            [ "$patience" -le "$key_effect_seconds" ] || patience=$key_effect_seconds
            wait_until "$patience" "$@" && return 0
        elif [ "$pressed" = 1 ] && "$@"; then
            # Late, but the effect came.
            return 0
        else
            sleep 0.1
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

# answer_until SECONDS CAPTION KEYS CHECK...: answers a question or message
# window by its keys. They act on that window alone, so while it is still shown
# and the check fails, no press took effect (one that came before the window
# took input is lost): they are pressed again every few seconds.
answer_until() {
    local limit=$1 caption=$2 keys=$3
    shift 3
    local deadline=$((SECONDS + limit)) patience
    while :; do
        patience=$((deadline - SECONDS))
        [ "$patience" -le 3 ] || patience=3
        press_until "$patience" "$caption" "$keys" "$@" && return 0
        window_exists "$caption" || { wait_until "$((deadline - SECONDS))" "$@"; return; }
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

window_gone() {
    [ -z "$(windows_named "$1")" ]
}
