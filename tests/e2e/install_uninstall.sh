#!/bin/bash
# The real package in a throw-away prefix: Install.exe, cancelled, changes
# nothing; then it installs the game for the player alone into the player's
# programs folder and starts it, a saved game opened by Wine's "start" opens
# in it, and the installed game, started with /Uninstall, deletes its
# installation and says so. Then the same for all users: Program Files, the
# shortcuts and the entry of all users, the work done by a second run of the
# installer with raised rights, and the player's files in the player's own
# folder, which the uninstall leaves. Drive C and the registry are then as
# before the installs, but for the running program files and their folders,
# and the player's own folder.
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
user=$(basename "$user_folder")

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
# window_geometry CAPTION: the window's place on the screen as a geometry for a crop.
window_geometry() {
    local id
    id=$(windows_named "$1" | head -1)
    [ -n "$id" ] || return 1
    xdotool getwindowgeometry --shell "$id" |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}'
}
painted() {
    local geometry
    geometry=$(window_geometry "$1") || return 1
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

# A saved game of a picture, outside drive C, to be opened as a double click opens it.
picture="$output/sea.bmp"
convert -size 400x300 xc:'#0000ff' -type TrueColor "BMP3:$picture"
saved_game="$output/Evening.tsg"
printf '[TessarineGame]\r\nPictureTitle=%s\r\nResultedColumns=5\r\nResultedRows=5\r\nMovesCount=3\r\n' \
    "$(windows_path "$picture")" >"$saved_game"

# install_and_uninstall player|all-users: the installer's run and the
# uninstaller's for that kind of installation, and where each put what.
install_and_uninstall() {
    local kind=$1 installed desktop menu entry windows_program data
    if [ "$kind" = player ]; then
        installed="$user_folder/AppData/Local/Programs/Tessarine"
        windows_program="C:\\users\\$user\\AppData\\Local\\Programs\\Tessarine\\Tessarine.exe"
        desktop="$user_folder/Desktop"
        menu="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tessarine"
        entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarine'
        data=$installed
    else
        installed="$WINEPREFIX/drive_c/Program Files/Tessarine"
        windows_program='C:\Program Files\Tessarine\Tessarine.exe'
        desktop="$WINEPREFIX/drive_c/users/Public/Desktop"
        menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tessarine"
        entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarine'
        data="$user_folder/AppData/Roaming/Tessarine"
    fi
    program="$output/Tessarine/Install.exe"
    start_program
    wait_shown 60 "Install Tessarine" || fail "the installer window did not appear ($kind)"
    local installer_exit=$started_exit_file
    previous_shot=
    wait_until 10 painted "Install Tessarine" "installer-$kind" || fail "the installer window is not painted ($shot)"
    if [ "$kind" = all-users ]; then
        # Alt+A is the access key of the choice for all users: the box gets its tick.
        local before_choice="$output/before-choice.png"
        cp "$previous_shot" "$before_choice"
        choice_shown() {
            shot=$(screenshot choice)
            ! same_area "$before_choice" "$shot" "$(window_geometry "Install Tessarine")"
        }
        press_until 20 "Install Tessarine" alt+a choice_shown || fail "Alt+A did not choose all users ($shot)"
        previous_shot=
        wait_until 10 painted "Install Tessarine" installer-for-all-users ||
            fail "the installer window does not settle after the choice ($shot)"
    fi
    # Alt+I is the Install button's access key.
    xdotool key alt+i
    wait_until 30 window_exists "Query" || fail "Install asked no question ($kind)"
    wait_until 10 painted "Query" "install-question-$kind" || fail "the question is not painted ($shot)"
    xdotool key Return

    wait_until 60 window_exists "Tessarine game" || fail "the installed game did not start ($kind)"
    code=$(exit_code_of "$installer_exit" 30)
    [ "$code" = 0 ] || fail "the installer ended with code $code ($kind)"
    window_gone "Install Tessarine" || fail "the installer window stayed ($kind)"
    wait_until 10 painted "Tessarine game" "installed-game-$kind" || fail "the installed game is not painted ($shot)"

    [ -f "$installed/Tessarine.exe" ] || fail "no Tessarine.exe in $installed"
    [ ! -e "$installed/Install.exe" ] || fail "Install.exe was not renamed ($kind)"
    for name in Readme.txt "Send me an email.url" "Visit my site.url"; do
        cmp -s "$package/$name" "$installed/$name" || fail "$name was not installed ($kind)"
    done
    [ -f "$desktop/Tessarine.lnk" ] || fail "no link on the desktop $desktop"
    links=$(ls "$menu" 2>/dev/null | tr '\n' '|' || true)
    [ "$links" = "Help.lnk|Readme.lnk|Send me an email.lnk|Tessarine.lnk|Uninstall.lnk|Visit my site.lnk|" ] ||
        fail "the start menu folder $menu holds $links"
    DISPLAY= wine reg query "$entry" /v UninstallString >"$output/entry.txt" 2>&1 </dev/null ||
        fail "no uninstall entry $entry"
    grep -qF "\"$windows_program\" /Uninstall" "$output/entry.txt" ||
        fail "the uninstall entry says: $(cat "$output/entry.txt")"
    # Wine's start and shell find the type under HKLM's classes, for either kind.
    DISPLAY= wine reg query 'HKLM\Software\Classes\Tessarine.Game\shell\open\command' >"$output/type.txt" 2>&1 \
        </dev/null || fail "no file type under HKLM's classes ($kind)"
    grep -qF "\"$windows_program\" \"%1\"" "$output/type.txt" || fail "the file type says: $(cat "$output/type.txt")"

    # The saved game, opened as a double click opens it, goes to the running game.
    wine start "$(windows_path "$saved_game")" </dev/null >/dev/null 2>&1 || fail "Wine's start refused the saved game"
    wait_until 30 window_exists "Tessarine - .*Evening\.tsg" || fail "the saved game did not open in the game ($kind)"
    # The player closes the game; the uninstaller can start only once it has ended.
    press_until 30 "Tessarine - .*Evening\.tsg" alt+F4 window_gone "Tessarine - .*Evening\.tsg" ||
        fail "the game did not close ($kind)"
    [ -f "$data/Tessarine.ini" ] || fail "the game kept no options in $data"
    if [ "$kind" = all-users ]; then
        [ ! -e "$installed/Tessarine.ini" ] || fail "the game installed for all users wrote its options beside itself"
    fi

    program="$installed/Tessarine.exe"
    uninstall_started() {
        start_program /Uninstall
        uninstaller_exit=$started_exit_file
        wait_until 10 window_exists "Uninstall Tessarine"
    }
    wait_until 60 uninstall_started || fail "the uninstaller window did not appear ($kind)"
    previous_shot=
    wait_until 10 painted "Uninstall Tessarine" "uninstaller-$kind" ||
        fail "the uninstaller window is not painted ($shot)"
    xdotool key alt+i
    wait_until 30 window_exists "Query" || fail "Uninstall asked no question ($kind)"
    wait_until 10 painted "Query" "uninstall-question-$kind" || fail "the question is not painted ($shot)"
    xdotool key Return
    wait_until 60 window_exists "Message" || fail "no final message ($kind)"
    wait_until 10 painted "Message" "final-message-$kind" || fail "the final message is not painted ($shot)"
    final_message=$shot
    xdotool key Return
    code=$(exit_code_of "$uninstaller_exit" 30)
    [ "$code" = 0 ] || fail "the uninstaller ended with code $code ($kind)"

    [ ! -e "$desktop/Tessarine.lnk" ] || fail "the desktop link stayed ($kind)"
    [ ! -e "$menu" ] || fail "the start menu folder stayed ($kind)"
    ! DISPLAY= wine reg query "$entry" >/dev/null 2>&1 </dev/null || fail "the uninstall entry stayed ($kind)"
    left=$(ls -A "$installed" 2>/dev/null | tr '\n' '|' || true)
    # The running program file stays, and its folder with it.
    [ "$left" = "Tessarine.exe|" ] || fail "the program folder holds \"$left\", not the running program alone"
    echo "Final message ($kind): $final_message"
}

install_and_uninstall player
install_and_uninstall all-users

# Nothing for the desktop of the machine.
written=$(cd "$scratch_home" && find .local/share .config -mindepth 1 | sort | tr '\n' '|')
[ -z "$written" ] || fail "Wine wrote menus or icons for the home folder: $written"
# Everything the installs made went with the uninstalls, and nothing else did:
# the registry is as it was, and drive C differs by the running program files
# and their folders, and by the player's own folder of the game installed for
# all users, which is the player's.
state after
for hive in HKLM HKCU; do
    diff "$output/before-$hive.reg" "$output/after-$hive.reg" >"$output/difference-$hive.reg" ||
        fail "the registry ($hive) is not as before the install: $(head -c 2000 "$output/difference-$hive.reg")"
done
removed=$(comm -23 "$output/before-files.txt" "$output/after-files.txt")
[ -z "$removed" ] || fail "the uninstall removed what the install had not made: $removed"
added=$(comm -13 "$output/before-files.txt" "$output/after-files.txt" |
    grep -v "^./users/$user/AppData/Roaming/Tessarine/" | tr '\n' '|')
expected="./Program Files/Tessarine|./Program Files/Tessarine/Tessarine.exe|./users/$user/AppData/Local/Programs|"
expected+="./users/$user/AppData/Local/Programs/Tessarine|./users/$user/AppData/Local/Programs/Tessarine/Tessarine.exe|"
expected+="./users/$user/AppData/Roaming/Tessarine|"
[ "$added" = "$expected" ] || fail "the uninstalls left more than the running program files: $added"
# The prefix served its turn; a failed run keeps it for a look.
wine_stop_server "$WINEPREFIX"
rm -rf "$WINEPREFIX"
