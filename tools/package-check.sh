#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get and runs the installed
# program: its version, and a scripted replay that reads the installed dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-deps.sh dpkg-dev
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_SANITIZE=OFF \
    -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/corvane_*.deb | head -1)
echo "package: $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
/usr/bin/corvane --version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp /usr/share/corvane/samples/01-derby-decided-in-play.txt "$work/report.txt"
printf 'open report.txt\npress SpeedButton2\nrun\npress SpeedButton2\nrun\ndump\n' > "$work/script.txt"
(cd "$work" && /usr/bin/corvane --script script.txt > trace.jsonl)
# The installed dictionary was read beside the real executable, through the bin/ link.
grep -q '"RegularEndFound": true' "$work/trace.jsonl"
grep -q '"Label4": "The referee blows for full time."' "$work/trace.jsonl"
# The installed report formats are found beside the real executable too.
/usr/bin/corvane --summary --json /usr/share/corvane/samples/04-league-player-tables.txt \
    | grep -q '"format": "player-tables", "error": null'
echo "package check: the installed program replayed a match with the installed dictionary and formats"
