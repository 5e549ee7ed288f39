#!/bin/bash
# press_until and answer_until on a stand-in for the display: one window,
# "Game", that takes the keyboard when its title bar is clicked; xdotool is
# replaced by a function that records each key press and the window the
# keyboard was at. A key is a command: pressed again only when the press went
# elsewhere, or, for a question's answer, while the question is still shown.
#   usage: key_presses.sh WORK_FOLDER
set -uo pipefail
work=$1
. "$(dirname "$0")/windows.sh"

root_window=1
game_window=101
xdotool() {
    case $1 in
    search)
        # search --onlyvisible --name PATTERN
        [ -e "$work/shown" ] && [[ Game =~ $4 ]] && echo "$game_window"
        return 0
        ;;
    getwindowgeometry) printf 'WINDOW=%s\nX=10\nY=10\nWIDTH=400\nHEIGHT=300\nSCREEN=0\n' "$game_window" ;;
    # A click gives the window the keyboard, unless Wine holds it for active already.
    mousemove) [ -e "$work/shown" ] && [ ! -e "$work/deaf" ] && echo "$game_window" >"$work/focus" ;;
    windowfocus) [ -e "$work/shown" ] && echo "$game_window" >"$work/focus" ;;
    getwindowfocus) cat "$work/focus" ;;
    key)
        # The focus moved away just before the press, as it can after a dialog closed.
        if [ -e "$work/steal" ]; then
            rm "$work/steal"
            echo "$root_window" >"$work/focus"
        fi
        local at
        at=$(cat "$work/focus")
        echo "$2 $at" >>"$work/presses"
        # A press that comes before the window takes input does nothing.
        if [ -e "$work/lose" ]; then
            rm "$work/lose"
            return 0
        fi
        if [ "$at" = "$game_window" ]; then
            [ -e "$work/effect-due" ] || echo $(($(date +%s%3N) + effect_delay)) >"$work/effect-due"
            if [ "$2" = alt+F4 ] || [ "$2" = Return ]; then
                rm -f "$work/shown"
                echo "$root_window" >"$work/focus"
            fi
        fi
        ;;
    esac
}

# effect_shown: the effect of the first press that reached the window, after its delay.
effect_shown() {
    [ -e "$work/effect-due" ] && [ "$(date +%s%3N)" -ge "$(cat "$work/effect-due")" ]
}

failures=0
# begin DELAY_MS: a fresh desktop with the game window shown, the keyboard at the root.
begin() {
    rm -rf "$work"
    mkdir -p "$work"
    touch "$work/shown" "$work/presses"
    echo "$root_window" >"$work/focus"
    effect_delay=$1
}
# expect_presses DESCRIPTION "KEYS WINDOW|...": the presses made, in order.
expect_presses() {
    local made
    made=$(tr '\n' '|' <"$work/presses")
    if [ "$made" != "$2" ]; then
        echo "FAILED: $1: the presses were \"$made\", not \"$2\"" >&2
        failures=$((failures + 1))
    fi
}
expect_result() {
    if [ "$2" != "$3" ]; then
        echo "FAILED: $1: press_until returned $2, not $3" >&2
        failures=$((failures + 1))
    fi
}

# A dialog that takes its time to show is not opened a second time.
begin 5000
press_until 20 Game s effect_shown
expect_result "slow effect" $? 0
expect_presses "slow effect" "s $game_window|"

# A press that reached the window and did nothing is not made again.
begin 100000
press_until 4 Game s effect_shown
expect_result "no effect" $? 1
expect_presses "no effect" "s $game_window|"

# A press that found the keyboard gone is made again, once the window has it.
begin 0
touch "$work/steal"
key_effect_seconds=2
press_until 20 Game s effect_shown
expect_result "focus lost" $? 0
expect_presses "focus lost" "s $root_window|s $game_window|"
key_effect_seconds=10

# A window that closes takes the keyboard with it: once is enough.
begin 0
press_until 20 Game alt+F4 window_gone Game
expect_result "closed" $? 0
expect_presses "closed" "alt+F4 $game_window|"

# A click that moves no focus: the window is given the keyboard directly.
begin 0
touch "$work/deaf"
press_until 20 Game alt+F4 window_gone Game
expect_result "click moved no focus" $? 0
expect_presses "click moved no focus" "alt+F4 $game_window|"

# An answer that a question did not take yet is given again while it is shown.
begin 0
touch "$work/lose"
answer_until 20 Game Return window_gone Game
expect_result "answer lost" $? 0
expect_presses "answer lost" "Return $game_window|Return $game_window|"

# An answer taken closes the question: once is enough.
begin 0
answer_until 20 Game Return window_gone Game
expect_result "answered" $? 0
expect_presses "answered" "Return $game_window|"

[ "$failures" = 0 ] || exit 1
echo "Every press made as expected."
