#!/usr/bin/env bash
# The include check passes on the tree and fails on a copy with an include planted that runs
# up the floors, one by a "../" path, and one of a header beside it on a higher floor.
set -euo pipefail
source_dir=$1
check=$source_dir/tools/check-includes.sh
"$check" "$source_dir" || { echo "the tree itself fails the include check"; exit 1; }
plant=$(mktemp -d)
trap 'rm -rf "$plant"' EXIT
cp -r "$source_dir/src" "$plant/src"
echo '#include "ui/Unit1.h"' >>"$plant/src/match/Round.cpp"
echo '#include "../ui/Actions.h"' >>"$plant/src/match/Match.cpp"
echo '#include "Text.h"' >>"$plant/src/platform/Bytes.cpp"
echo '#include "match/Match.h"' >>"$plant/src/app/html/Page.cpp" # allowed: a floor below
if out=$("$check" "$plant"); then
    echo "the planted includes passed the check"
    exit 1
fi
expected=(
    'src/match/Match.cpp:[0-9]+: includes "../ui/Actions.h" by a path that climbs out of its folder'
    'src/match/Round.cpp:[0-9]+: the match floor includes "ui/Unit1.h" of the windows floor above it'
    'src/platform/Bytes.cpp:[0-9]+: the text floor includes "Text.h" of the platform floor above it'
)
for line in "${expected[@]}"; do
    grep -qE "^$line\$" <<<"$out" || { echo "missing: $line"; echo "$out"; exit 1; }
done
[ "$(wc -l <<<"$out")" -eq 3 ] || { echo "more than the planted lines:"; echo "$out"; exit 1; }
echo "ok"
