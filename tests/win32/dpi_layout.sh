#!/bin/bash
# The program's windows at 96, 144 and 192 dots per inch: Wine's LogPixels
# setting, in a prefix of its own for each scale (the null prefix of the tests
# stays at 96), with the layout test run in each.
#   usage: dpi_layout.sh TESTS.exe PREFIXES_FOLDER
set -euo pipefail
tests=$1
folder=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/wine-env"

status=0
for dpi in 96 144 192; do
    prefix="$folder/dpi-$dpi"
    wine_prepare_prefix "$prefix" null
    if [ ! -f "$prefix/.logpixels-$dpi" ]; then
        WINEPREFIX=$prefix DISPLAY= wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            </dev/null >/dev/null 2>&1
        WINEPREFIX=$prefix wineserver -w
        touch "$prefix/.logpixels-$dpi"
    fi
    echo "== at $dpi dots per inch"
    TESSARINE_DPI=$dpi "$root/tools/wine-exec" "$prefix" null "$tests" || status=1
    WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1 || true
done
exit $status
