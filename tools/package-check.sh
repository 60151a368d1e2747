#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it on this machine: the package
# is unpacked into a temporary root, and the program there runs as installed (its version, a
# scripted replay that reads the packaged dictionary, a summary that finds the packaged formats),
# and so does corvane-cli, which links no Qt.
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"
# What the package needs of the system is there.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | while read -r dep; do
    [ -z "$dep" ] && continue
    dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed" ||
        echo "note: $dep, which the package depends on, is not installed here"
done
corvane="$root/usr/bin/corvane"
[ -L "$corvane" ] || { echo "no bin/corvane link in the package"; exit 1; }
"$corvane" --version
cp "$root/usr/share/corvane/samples/01-derby-decided-in-play.txt" "$work/report.txt"
printf 'open report.txt\npress SpeedButton2\nrun\npress SpeedButton2\nrun\ndump\n' > "$work/script.txt"
(cd "$work" && QT_QPA_PLATFORM=offscreen "$corvane" --script script.txt > trace.jsonl)
# The packaged dictionary was read beside the real executable, through the bin/ link.
grep -q '"RegularEndFound": true' "$work/trace.jsonl"
grep -q '"Label4": "The referee blows for full time."' "$work/trace.jsonl"
# The packaged report formats are found beside the real executable too.
"$corvane" --summary --json "$root/usr/share/corvane/samples/04-league-player-tables.txt" \
    | grep -q '"format": "player-tables", "error": null'
# corvane-cli comes with it, finds the same formats and links no Qt library.
cli="$root/usr/bin/corvane-cli"
[ -L "$cli" ] || { echo "no bin/corvane-cli link in the package"; exit 1; }
"$cli" --summary --json "$root/usr/share/corvane/samples/04-league-player-tables.txt" \
    | grep -q '"format": "player-tables", "error": null'
if ldd "$(readlink -f "$cli")" | grep -i 'libqt'; then
    echo "corvane-cli links a Qt library"
    exit 1
fi
echo "package check: the unpacked programs replayed a match with their own dictionary and formats"
