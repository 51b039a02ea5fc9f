#!/bin/sh
# Renders the desktop program's windows into docs/manual/images under a
# virtual X display (Xvfb), for the user manual.
#   scripts/screenshots.sh [build folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target ui_screenshots
tool="$build/tests/ui/ui_screenshots"
command -v xvfb-run >/dev/null || { echo "screenshots.sh: xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" "$tool" "$root/docs/manual/images"
