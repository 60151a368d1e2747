#!/usr/bin/env bash
# Builds corvane-cli alone in a clean tree with the windows off, so that configure never looks
# for Qt (and could not find it), runs the tests that build so, and checks with ldd that the
# program links no Qt library: tools/cli-check.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-deps.sh
build=${1:-build/cli}
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_GUI=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCORVANE_TESTS=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if ldd "$build/corvane-cli" | grep -i 'libqt'; then
    echo "cli-check: corvane-cli links a Qt library"
    exit 1
fi
echo "cli-check: corvane-cli built without Qt, passed its tests and links no Qt library"
