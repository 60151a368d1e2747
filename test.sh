#!/usr/bin/env bash
# Builds Corvane with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Also builds the plain (Release) program and the benchmarks, so that they do not rot,
# and gives each fuzz target a short smoke run.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh libbenchmark-dev clang libclang-rt-14-dev

release=build/release
if [ ! -f "$release/build.ninja" ]; then
    cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF -DCORVANE_BENCH=ON >/dev/null
fi
cmake --build "$release"

fuzz/run.sh "${CORVANE_FUZZ_SECONDS:-30}"

debug=build/debug
if [ ! -f "$debug/build.ninja" ]; then
    cmake -S . -B "$debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON
fi
cmake --build "$debug"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export CORVANE_PLAIN_EXE="$PWD/$release/corvane"
cd "$debug"
ctest --output-on-failure -j2
