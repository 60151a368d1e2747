#!/usr/bin/env bash
# Builds Corvane (Release, build/release) and starts it: ./run.sh [REPORT]
# Without a report it opens the first bundled sample.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session." >&2
    exit 1
fi
report=""
[ $# -gt 0 ] && report=$(realpath -m -- "$1")
cd "$(dirname "$0")"
[ -z "$report" ] && report="$PWD/samples/01-derby-decided-in-play.txt"
tools/ensure-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_SANITIZE=OFF \
    -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=OFF >/dev/null
cmake --build "$build"
# The shaped outline and dragging need a window system that lets a window place itself.
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=xcb
fi
exec "$build/corvane" -- "$report"
