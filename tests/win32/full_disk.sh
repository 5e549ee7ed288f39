#!/bin/bash
# Saves, the options and the error log on a disk that is full: a small disk
# of its own (a tmpfs) that Wine sees as a drive, with the tests' program on
# it, so that the program's own folder is full too. Mounting needs root;
# without it the tests are skipped, saying so.
#   usage: full_disk.sh TESTS.exe WINEPREFIX MOUNTPOINT
set -euo pipefail
tests=$1
prefix=$2
disk=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/wine-env"

skip() {
    echo "Skipped: $*" >&2
    exit 77
}

[ "$(id -u)" = 0 ] || skip "the full-disk tests mount a small disk of their own, which needs root."

mkdir -p "$disk"
mounted=
link=
cleanup() {
    [ -z "$link" ] || rm -f "$link"
    if [ -n "$mounted" ]; then
        umount "$disk" || umount -l "$disk" || true
    fi
    rmdir "$disk" 2>/dev/null || true
}
trap cleanup EXIT

# Room for the program and some to fill; the tests fill what is left themselves.
mount -t tmpfs -o size=48m,mode=0755 tessarine-full-disk "$disk" 2>/dev/null ||
    skip "no tmpfs can be mounted on this machine."
mounted=yes

# The first free drive letter from T back: the prefix keeps its own drives.
letter=
for candidate in t s r q p o n m l k; do
    if [ ! -e "$prefix/dosdevices/$candidate:" ] && [ ! -L "$prefix/dosdevices/$candidate:" ]; then
        letter=$candidate
        break
    fi
done
[ -n "$letter" ] || skip "the Wine prefix has no free drive letter."
link="$prefix/dosdevices/$letter:"
ln -s "$disk" "$link"

cp "$tests" "$disk/full_disk_tests.exe"
TESSARINE_FULL_DISK=yes "$root/tools/wine-exec" "$prefix" null "$letter:\\full_disk_tests.exe"
