#!/bin/bash
# The folder copy and delete beside links to folders and files elsewhere: Unix
# symbolic links, which Wine shows as folders that are reparse points and as
# plain files. Only the host can make them, so this script builds the tree and
# runs the test in it.
#   usage: folder_links.sh TESTS.exe WINEPREFIX
set -euo pipefail
tests=$1
prefix=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/wine-env"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/outside/Sub" "$work/outside/Empty" "$work/delete/Tessarine/Sub" "$work/copy/Package/Sub" \
    "$work/copy/Installed"
echo kept >"$work/outside/Kept.txt"
echo deep >"$work/outside/Sub/Deep.txt"
echo thesis >"$work/outside/thesis.doc"
echo notes >"$work/outside/notes.txt"
echo readme >"$work/delete/Tessarine/Readme.txt"
echo inside >"$work/delete/Tessarine/Sub/Inside.txt"
echo readme >"$work/copy/Package/Readme.txt"
echo inside >"$work/copy/Package/Sub/Inside.txt"
ln -s ../../outside "$work/delete/Tessarine/Linked"
ln -s ../../outside "$work/copy/Package/Linked"
# Wine shows a link to a file as a plain file, and one to a folder as a link.
ln -s ../../outside/thesis.doc "$work/delete/Tessarine/thesis.doc"
ln -s ../../outside/Empty "$work/delete/Tessarine/Empty"
ln -s ../../outside/thesis.doc "$work/copy/Package/thesis.doc"
ln -s ../../outside/notes.txt "$work/copy/Installed/Readme.txt"

TESSARINE_LINKED_TREE=$(unix_to_windows_path "$work") "$root/tools/wine-exec" "$prefix" null "$tests"

# What the links point to is untouched, seen from the host as well.
[ -f "$work/outside/Kept.txt" ] && [ -f "$work/outside/Sub/Deep.txt" ] ||
    { echo "FAILED: the folder a link points to lost its files" >&2; exit 1; }
[ -d "$work/outside/Empty" ] || { echo "FAILED: the empty folder a link points to is gone" >&2; exit 1; }
[ "$(cat "$work/outside/thesis.doc")" = thesis ] && [ "$(cat "$work/outside/notes.txt")" = notes ] ||
    { echo "FAILED: a file a link points to was deleted or written" >&2; exit 1; }
