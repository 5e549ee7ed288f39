#!/bin/bash
# The error window's Log button when the program's folder cannot be written
# to: no entry and no beep, and a message that says so. The same probe in a
# writable folder writes its entry and beeps once, so what differs is the
# folder alone.
#   usage: read_only_program_folder.sh PROBE.exe WINEPREFIX
set -euo pipefail
probe=$1
prefix=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
locked=
cleanup() {
    if [ -n "$locked" ]; then
        chattr -i "$work/read-only" 2>/dev/null || true
        chmod u+w "$work/read-only" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The probe's one line of results, from its own folder.
probe_result() {
    "$root/tools/wine-exec" "$prefix" null "$1" | tr -d '\r' | grep '^answered=' || true
}

mkdir "$work/writable" "$work/read-only"
cp "$probe" "$work/writable/probe.exe"
cp "$probe" "$work/read-only/probe.exe"

result=$(probe_result "$work/writable/probe.exe")
[ "$result" = "answered=1 beeps=1 messages=0 log=entry" ] || fail "in a writable folder the probe said \"$result\""

# Root writes into any folder whatever its mode; an immutable one stops even root.
locked=yes
if [ "$(id -u)" = 0 ]; then
    chattr +i "$work/read-only" 2>/dev/null || true
else
    chmod a-w "$work/read-only"
fi
if touch "$work/read-only/probe-write" 2>/dev/null; then
    echo "This machine gives no folder that its user cannot write to." >&2
    exit 77
fi

result=$(probe_result "$work/read-only/probe.exe")
[ "$result" = "answered=1 beeps=0 messages=1 log=missing" ] || fail "in a read-only folder the probe said \"$result\""
echo "Read-only program folder: no entry, no beep, one message."
