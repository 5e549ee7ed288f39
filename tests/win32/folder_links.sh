#!/bin/bash
# The folder copy and delete beside links to a folder elsewhere: Unix symbolic
# links, which Wine shows as folders that are reparse points. Only the host
# can make them, so this script builds the tree and runs the test in it.
#   usage: folder_links.sh TESTS.exe WINEPREFIX
set -euo pipefail
tests=$1
prefix=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/wine-env"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/outside/Sub" "$work/delete/Tessarine/Sub" "$work/copy/Package/Sub"
echo kept >"$work/outside/Kept.txt"
echo deep >"$work/outside/Sub/Deep.txt"
echo readme >"$work/delete/Tessarine/Readme.txt"
echo inside >"$work/delete/Tessarine/Sub/Inside.txt"
echo readme >"$work/copy/Package/Readme.txt"
echo inside >"$work/copy/Package/Sub/Inside.txt"
ln -s ../../outside "$work/delete/Tessarine/Linked"
ln -s ../../outside "$work/copy/Package/Linked"

TESSARINE_LINKED_TREE=$(unix_to_windows_path "$work") "$root/tools/wine-exec" "$prefix" null "$tests"

# What the links point to is untouched, seen from the host as well.
[ -f "$work/outside/Kept.txt" ] && [ -f "$work/outside/Sub/Deep.txt" ] ||
    { echo "FAILED: the folder a link points to lost its files" >&2; exit 1; }
