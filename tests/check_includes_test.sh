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
echo '#include "../frontend/Actions.h"' >>"$plant/src/match/Match.cpp"
echo '#include "platform/Text.h"' >>"$plant/src/text/Bytes.cpp"
echo '#include "ui/Unit2.h"' >>"$plant/src/app/cli/tty/WindowView.cpp"
echo '#include "match/Match.h"' >>"$plant/src/page/Page.cpp" # allowed: a floor below
if out=$("$check" "$plant"); then
    echo "the planted includes passed the check"
    exit 1
fi
expected=(
    'src/app/cli/tty/WindowView.cpp:[0-9]+: the cli floor includes "ui/Unit2.h" of the ui floor above it'
    'src/match/Match.cpp:[0-9]+: includes "../frontend/Actions.h" by a path that climbs out of its folder'
    'src/match/Round.cpp:[0-9]+: the match floor includes "ui/Unit1.h" of the ui floor above it'
    'src/text/Bytes.cpp:[0-9]+: the text floor includes "platform/Text.h" of the platform floor above it'
)
for line in "${expected[@]}"; do
    grep -qE "^$line\$" <<<"$out" || { echo "missing: $line"; echo "$out"; exit 1; }
done
[ "$(wc -l <<<"$out")" -eq 4 ] || { echo "more than the planted lines:"; echo "$out"; exit 1; }
echo "ok"
