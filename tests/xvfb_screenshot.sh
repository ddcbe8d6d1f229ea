#!/bin/sh
# xvfb_screenshot.sh <editor> <work-dir> <png-name> [settings]
# Starts the editor under Xvfb with private config and data folders and no secret service,
# and lets it save a picture of its main window as <work-dir>/<png-name>. The optional
# settings text (printf format) becomes the editor's settings file before the start.
# Exits 77 (skipped) where no virtual X server is installed.
set -eu
editor=$1
work=$2
png="$work/$3"
settings=${4:-}

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/config/Kelvarion" "$work/data" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
if [ -n "$settings" ]; then
    # shellcheck disable=SC2059
    printf "$settings" > "$work/config/Kelvarion/TarvokDraw.conf"
fi

env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$editor" --screenshot "$png"
