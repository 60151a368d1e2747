#!/usr/bin/env bash
# Builds Corvane (Release) with its benchmarks in build/bench and prints every figure with its
# reference and ratio. The real-clock pacing runs for about five minutes. Then the web app's
# figures in headless Chromium (bench/web-app.mjs), when the filter leaves them in.
#   bench/run.sh                  all figures
#   bench/run.sh 'Startup|Open'   only the benchmarks whose names match
#   bench/run.sh --build-only     build, run nothing
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-deps.sh libbenchmark-dev
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_SANITIZE=OFF \
    -DCORVANE_TESTS=OFF -DCORVANE_BENCH=ON -DCORVANE_FUZZ=OFF >/dev/null
cmake --build "$build"
[ "${1:-}" = "--build-only" ] && exit 0
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/corvane_bench" --benchmark_counters_tabular=true ${1:+--benchmark_filter="$1"}
if [[ -z "${1:-}" || "WebApp" =~ $1 ]]; then
    if [ -f "$build/web/corvane-engine.wasm" ] && command -v node >/dev/null; then
        echo "WebApp:"
        node bench/web-app.mjs "$build/corvane" samples
    else
        echo "WebApp: no figures (the engine needs emscripten, the browser Node.js and Chromium)"
    fi
fi
