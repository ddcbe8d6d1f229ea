#!/bin/sh
# run_smoke.sh <editor> <page-check> <work-dir>
# The picture is left at <work-dir>/drawing_window.png.
set -eu
editor=$1
check=$2
work=$3

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/config/Kelvarion" "$work/data" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
# Half size shows the whole A4 page, title block included, on the virtual screen.
printf '[General]\nInitialZoom=0.5\nGridOnOff=true\n' > "$work/config/Kelvarion/TarvokDraw.conf"
png="$work/drawing_window.png"

env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$editor" --screenshot "$png"

"$check" "$png"
