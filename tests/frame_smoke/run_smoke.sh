#!/bin/sh
# run_smoke.sh <editor> <png-check> <work-dir>
# Starts the editor under Xvfb, checks the picture of its main window and the desktop
# registration the start leaves in the private data folder.
set -eu
editor=$1
check=$2
work=$3

sh "$(dirname "$0")/../xvfb_screenshot.sh" "$editor" "$work" main_window.png
"$check" "$work/main_window.png"

test -f "$work/data/mime/packages/tarvokdraw.xml"
test -f "$work/data/applications/tarvokdraw.desktop"
