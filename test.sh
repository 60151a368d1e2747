#!/usr/bin/env bash
# Builds Corvane with AddressSanitizer and UndefinedBehaviorSanitizer (build/debug) and runs
# every test case, each in a process of its own: ./test.sh [CTEST-ARGS...], e.g. -R Shootout.
# The fuzz runs, the benchmarks, the package check and the artwork check are in .ci/run.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh
# No include runs up the floors (tools/check-includes.sh says which does).
tools/check-includes.sh
build=build/debug
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON \
    -DCORVANE_TESTS=ON -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=OFF >/dev/null
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cmake --build "$build"
if [ -z "${CORVANE_CHROMIUM:-}" ] && ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
    echo "test.sh: Chromium not found: the browser tests (Browser.*) will be skipped"
fi
# Twice as many cases as cores at once: several of them mostly wait, on the real clock or on
# a program they started.
ctest --test-dir "$build" --output-on-failure -j "$(( $(nproc) * 2 ))" "$@"
