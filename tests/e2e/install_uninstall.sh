#!/bin/bash
# The real package in a throw-away prefix: Install.exe, cancelled, changes
# nothing; then it installs the game into the programs folder and starts it;
# the installed game, started with /Uninstall, deletes its installation and
# says so. Drive C and the registry are then as before the install, but for
# the running program file and its folder.
#   usage: install_uninstall.sh PACKAGE_FOLDER THROW_AWAY_WINEPREFIX OUTPUT_FOLDER
package=$1
throw_away_prefix=$2
# Made afresh for each run, before lib.sh prepares it, so nothing of an earlier run counts.
WINEPREFIX=$throw_away_prefix wineserver -k </dev/null >/dev/null 2>&1 || true
rm -rf "$throw_away_prefix"
# Where Wine's menu builder would put menus, icons and desktop files: not the
# user's home but one of the run's own (lib.sh empties the output folder
# first), which must stay empty from the making of the prefix on.
scratch_home=$3/home
export XDG_DATA_HOME=$scratch_home/.local/share XDG_CONFIG_HOME=$scratch_home/.config
set -- "$package/Install.exe" "$throw_away_prefix" "$3"
. "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

# The new prefix links the user's folders to the home folder: real folders
# instead, so that nothing is written there.
for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then
        rm "$folder"
        mkdir "$folder"
    fi
done
user_folder=$(dirname "$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData | head -1)")
desktop="$user_folder/Desktop"
menu="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tessarine"
installed="$WINEPREFIX/drive_c/Program Files/Tessarine"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarine'

wine_start_server "$WINEPREFIX"
cleanup() {
    wine_stop_server "$WINEPREFIX"
}
trap cleanup EXIT

# state NAME: what a program could have made in the prefix: every entry of
# drive C, and the machine's and the user's registry as "reg export" writes
# them (in UTF-8 here, for the comparison).
state() {
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | LC_ALL=C sort) >"$output/$1-files.txt"
    local hive
    for hive in HKLM HKCU; do
        DISPLAY= wine reg export "$hive" "$(windows_path "$output/$1-$hive.utf16")" /y </dev/null >/dev/null 2>&1 ||
            fail "the registry ($hive) could not be read"
        iconv -f UTF-16 -t UTF-8 "$output/$1-$hive.utf16" | tr -d '\r' >"$output/$1-$hive.reg"
    done
}

# The package is copied first: the run reads nothing of the build tree.
cp -r "$package" "$output/Tessarine"
program="$output/Tessarine/Install.exe"

# painted CAPTION NAME: a screenshot in which the window is mostly light, not
# the black of a window shown but not painted yet, and the same as the one
# before: its controls have all been drawn.
previous_shot=
painted() {
    local id geometry
    id=$(windows_named "$1" | head -1)
    [ -n "$id" ] || return 1
    geometry=$(xdotool getwindowgeometry --shell "$id" |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}')
    shot=$(screenshot "$2")
    [ "$(convert "$shot" -crop "$geometry" +repage -colorspace gray -format '%[fx:mean > 0.5]' info:)" = 1 ] ||
        return 1
    local settled=1
    [ -n "$previous_shot" ] && same_area "$previous_shot" "$shot" "$geometry" && settled=0
    previous_shot="$output/previous.png"
    cp "$shot" "$previous_shot"
    return $settled
}

# A first start, cancelled: it changes nothing, and Wine makes what it makes
# for itself at the first window of a prefix (its display's devices) before
# the prefix is looked at.
state untouched
start_program
wait_shown 60 "Install Tessarine" || fail "the installer window did not appear"
cancelled_exit=$started_exit_file
wait_until 10 painted "Install Tessarine" cancelled || fail "the installer window is not painted ($shot)"
xdotool key Escape
code=$(exit_code_of "$cancelled_exit" 30)
[ "$code" = 0 ] || fail "the cancelled installer ended with code $code"
state before
cmp -s "$output/untouched-files.txt" "$output/before-files.txt" ||
    fail "a cancelled installer changed drive C: $(diff "$output/untouched-files.txt" "$output/before-files.txt" |
        tr '\n' ' ')"

start_program
wait_shown 60 "Install Tessarine" || fail "the installer window did not appear"
installer_exit=$started_exit_file
previous_shot=
wait_until 10 painted "Install Tessarine" installer || fail "the installer window is not painted ($shot)"
# Alt+I is the Install button's access key.
xdotool key alt+i
wait_until 30 window_exists "Query" || fail "Install asked no question"
wait_until 10 painted "Query" install-question || fail "the question is not painted ($shot)"
xdotool key Return

wait_until 60 window_exists "Tessarine game" || fail "the installed game did not start"
code=$(exit_code_of "$installer_exit" 30)
[ "$code" = 0 ] || fail "the installer ended with code $code"
window_gone "Install Tessarine" || fail "the installer window stayed"
wait_until 10 painted "Tessarine game" installed-game || fail "the installed game is not painted ($shot)"

[ -f "$installed/Tessarine.exe" ] || fail "no Tessarine.exe in $installed"
[ ! -e "$installed/Install.exe" ] || fail "Install.exe was not renamed"
for name in Readme.txt "Send me an email.url" "Visit my site.url"; do
    cmp -s "$package/$name" "$installed/$name" || fail "$name was not installed"
done
[ -f "$desktop/Tessarine.lnk" ] || fail "no link on the desktop"
links=$(ls "$menu" 2>/dev/null | tr '\n' '|' || true)
[ "$links" = "Help.lnk|Readme.lnk|Send me an email.lnk|Tessarine.lnk|Uninstall.lnk|Visit my site.lnk|" ] ||
    fail "the start menu folder holds $links"
DISPLAY= wine reg query "$entry" /v UninstallString >"$output/entry.txt" 2>&1 </dev/null ||
    fail "no uninstall entry"
grep -qF '"C:\Program Files\Tessarine\Tessarine.exe" /Uninstall' "$output/entry.txt" ||
    fail "the uninstall entry says: $(cat "$output/entry.txt")"

# The player closes the game; the uninstaller can start only once it has ended.
press_until 30 "Tessarine game" alt+F4 window_gone "Tessarine game" || fail "the game did not close"
program="$installed/Tessarine.exe"
uninstall_started() {
    start_program /Uninstall
    uninstaller_exit=$started_exit_file
    wait_until 10 window_exists "Uninstall Tessarine"
}
wait_until 60 uninstall_started || fail "the uninstaller window did not appear"
wait_until 10 painted "Uninstall Tessarine" uninstaller || fail "the uninstaller window is not painted ($shot)"
xdotool key alt+i
wait_until 30 window_exists "Query" || fail "Uninstall asked no question"
xdotool key Return
wait_until 60 window_exists "Message" || fail "no final message"
wait_until 10 painted "Message" final-message || fail "the final message is not painted ($shot)"
final_message=$shot
xdotool key Return
code=$(exit_code_of "$uninstaller_exit" 30)
[ "$code" = 0 ] || fail "the uninstaller ended with code $code"

[ ! -e "$desktop/Tessarine.lnk" ] || fail "the desktop link stayed"
[ ! -e "$menu" ] || fail "the start menu folder stayed"
! DISPLAY= wine reg query "$entry" >/dev/null 2>&1 </dev/null || fail "the uninstall entry stayed"
left=$(ls -A "$installed" 2>/dev/null | tr '\n' '|' || true)
# The running program file stays, and its folder with it.
[ "$left" = "Tessarine.exe|" ] || fail "the program folder holds \"$left\", not the running program alone"
# Nothing for the desktop of the machine.
written=$(cd "$scratch_home" && find .local/share .config -mindepth 1 | sort | tr '\n' '|')
[ -z "$written" ] || fail "Wine wrote menus or icons for the home folder: $written"
# Everything the install made went with the uninstall, and nothing else did:
# the registry is as it was, and drive C differs by the running program file
# and its folder alone.
state after
for hive in HKLM HKCU; do
    diff "$output/before-$hive.reg" "$output/after-$hive.reg" >"$output/difference-$hive.reg" ||
        fail "the registry ($hive) is not as before the install: $(head -c 2000 "$output/difference-$hive.reg")"
done
removed=$(comm -23 "$output/before-files.txt" "$output/after-files.txt")
[ -z "$removed" ] || fail "the uninstall removed what the install had not made: $removed"
added=$(comm -13 "$output/before-files.txt" "$output/after-files.txt" | tr '\n' '|')
[ "$added" = "./Program Files/Tessarine|./Program Files/Tessarine/Tessarine.exe|" ] ||
    fail "the uninstall left more than the running program file: $added"
echo "Final message: $final_message"
# The prefix served its turn; a failed run keeps it for a look.
wine_stop_server "$WINEPREFIX"
rm -rf "$WINEPREFIX"
