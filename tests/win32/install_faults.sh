#!/bin/bash
# The installer's tests beside what only the host can make: Unix links (which
# Wine shows as links to files and folders), a small tmpfs as a full disk, an
# immutable program file, and drive letters of the prefix. Each case gets the
# folder named after its test; the tree lies in the build tree.
#   usage: install_faults.sh TESTS.exe WINEPREFIX WORK_FOLDER
set -euo pipefail
tests=$1
prefix=$2
work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/wine-env"
wine_prepare_prefix "$prefix" null

drives=()
mounted=
immutable=()
cleanup() {
    local kept
    for kept in "${immutable[@]}"; do
        chattr -i "$kept" 2>/dev/null || true
    done
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
    local drive
    for drive in "${drives[@]}"; do
        rm -f "$prefix/dosdevices/$drive:"
    done
    [ ! -d "$work" ] || chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cleanup
mkdir -p "$work"

# Drive letters an earlier run that was cut off left behind.
for link in "$prefix"/dosdevices/?:; do
    case $(readlink "$link" 2>/dev/null) in
    "$work"*) rm -f "$link" ;;
    esac
done

# map_drive FOLDER: a drive letter of the prefix for the folder, in $mapped.
map_drive() {
    local letter
    for letter in r s t u v w x y; do
        if [ ! -e "$prefix/dosdevices/$letter:" ] && [ ! -L "$prefix/dosdevices/$letter:" ]; then
            ln -s "$1" "$prefix/dosdevices/$letter:"
            drives+=("$letter")
            mapped=$letter
            return 0
        fi
    done
    echo "No free drive letter in $prefix/dosdevices." >&2
    return 1
}

# Links in the program folder to a file, an empty folder and a folder with files elsewhere.
dir=$work/AnUninstallLeavesWhatTheLinksInItsFolderLeadTo
mkdir -p "$dir/userdata/Empty" "$dir/userdata/Full" "$dir/Chosen/Tessarine"
echo thesis >"$dir/userdata/thesis.doc"
echo kept >"$dir/userdata/Full/Kept.txt"
ln -s ../../userdata/thesis.doc "$dir/Chosen/Tessarine/thesis.doc"
ln -s ../../userdata/Empty "$dir/Chosen/Tessarine/Empty"
ln -s ../../userdata/Full "$dir/Chosen/Tessarine/Full"

# A link named like a package file.
dir=$work/AnInstallWritesNothingThroughALinkNamedLikeAPackageFile
mkdir -p "$dir/userdata" "$dir/Chosen/Tessarine"
echo notes >"$dir/userdata/notes.txt"
ln -s ../../userdata/notes.txt "$dir/Chosen/Tessarine/Readme.txt"

# A link in the package.
dir=$work/ALinkInThePackageToAFileElsewhereIsLeftOutOfTheCopy
mkdir -p "$dir/userdata" "$dir/Setup/Tessarine"
echo secret >"$dir/userdata/secret.txt"
ln -s ../../userdata/secret.txt "$dir/Setup/Tessarine/Secret.txt"

# A disk with room for one installation and a half.
dir=$work/AReinstallOnAFullDiskLeavesThePreviousInstallationWorking
mkdir -p "$dir/Chosen"
small_disk=
if [ "$(id -u)" = 0 ]; then
    program_size=$(stat -c %s "$(dirname "$tests")/Tessarine.exe")
    if mount -t tmpfs -o "size=$((program_size * 3 / 2 / 1024 + 256))k" tmpfs "$dir/Chosen" 2>/dev/null; then
        mounted=$dir/Chosen
        small_disk=1
    fi
fi
[ -n "$small_disk" ] || echo "Not root, or no tmpfs can be mounted: the full disk test is skipped." >&2

# An older installation whose program file the file system refuses to change.
dir=$work/AReinstallOverAProgramFileTheSystemKeepsLeavesTheInstallationAsItWas
mkdir -p "$dir/Chosen/Tessarine"
echo "an old program" >"$dir/Chosen/Tessarine/Tessarine.exe"
echo "an old read-me" >"$dir/Chosen/Tessarine/Readme.txt"
echo "an old help" >"$dir/Chosen/Tessarine/Help.html"
locked=
if [ "$(id -u)" = 0 ] && chattr +i "$dir/Chosen/Tessarine/Tessarine.exe" 2>/dev/null; then
    immutable+=("$dir/Chosen/Tessarine/Tessarine.exe")
    locked=1
else
    echo "Not root, or no immutable files here: the refused program file test is skipped." >&2
fi

# A folder in the program folder whose entries the file system keeps (a
# read-only folder, which root's writes would go through otherwise).
dir=$work/AnUninstallThatCannotDeleteAFileInAReadOnlyFolderSaysSoAndTakesTheRest
mkdir -p "$dir/Chosen/Tessarine/Locked"
echo "kept" >"$dir/Chosen/Tessarine/Locked/Kept.txt"
locked_folder=
if [ "$(id -u)" = 0 ] && chattr +i "$dir/Chosen/Tessarine/Locked" 2>/dev/null; then
    immutable+=("$dir/Chosen/Tessarine/Locked")
    locked_folder=1
elif [ "$(id -u)" != 0 ]; then
    chmod a-w "$dir/Chosen/Tessarine/Locked"
    locked_folder=1
else
    echo "No folder here can be kept from root's writes: the read-only folder test is skipped." >&2
fi

# Another drive letter for the whole tree, and a drive whose root is a package folder.
map_drive "$work"
other_drive=$mapped
dir=$work/APackageAtTheRootOfADriveIsRefused
mkdir -p "$dir/Root"
map_drive "$dir/Root"
root_drive=$mapped

status=0
TESSARINE_FAULT_TREE=$(unix_to_windows_path "$work") TESSARINE_OTHER_DRIVE=$other_drive \
    TESSARINE_ROOT_DRIVE=$root_drive TESSARINE_SMALL_DISK=$small_disk TESSARINE_IMMUTABLE=$locked \
    TESSARINE_READ_ONLY_FOLDER=$locked_folder \
    "$root/tools/wine-exec" "$prefix" null "$tests" || status=$?

# What the links lead to is untouched, seen from the host as well.
check() {
    [ "$(cat "$work/$1" 2>/dev/null)" = "$2" ] || { echo "FAILED: $1 lost its content" >&2; status=1; }
}
check AnUninstallLeavesWhatTheLinksInItsFolderLeadTo/userdata/thesis.doc thesis
check AnUninstallLeavesWhatTheLinksInItsFolderLeadTo/userdata/Full/Kept.txt kept
[ -d "$work/AnUninstallLeavesWhatTheLinksInItsFolderLeadTo/userdata/Empty" ] ||
    { echo "FAILED: the empty folder a link led to is gone" >&2; status=1; }
check AnInstallWritesNothingThroughALinkNamedLikeAPackageFile/userdata/notes.txt notes
check ALinkInThePackageToAFileElsewhereIsLeftOutOfTheCopy/userdata/secret.txt secret
exit $status
