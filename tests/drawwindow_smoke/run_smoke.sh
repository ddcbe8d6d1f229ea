#!/bin/sh
# run_smoke.sh <editor> <page-check> <work-dir>
# The picture is left at <work-dir>/drawing_window.png.
set -eu
editor=$1
check=$2
work=$3

# Half size shows the whole A4 page, title block included, on the virtual screen.
sh "$(dirname "$0")/../xvfb_screenshot.sh" "$editor" "$work" drawing_window.png \
    '[General]\nInitialZoom=0.5\nGridOnOff=true\n'
"$check" "$work/drawing_window.png"
