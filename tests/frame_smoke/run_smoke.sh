#!/bin/sh
# run_smoke.sh <editor> <png-check> <work-dir>
# Starts the editor under Xvfb with private config and data folders and no secret service,
# lets it save a picture of its main window, and checks the picture.
set -eu
editor=$1
check=$2
work=$3

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/config" "$work/data" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
png="$work/main_window.png"

env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$editor" --screenshot "$png"

"$check" "$png"

# The start registered the drawing type with the desktop under the private data folder.
test -f "$work/data/mime/packages/tarvokdraw.xml"
test -f "$work/data/applications/tarvokdraw.desktop"
