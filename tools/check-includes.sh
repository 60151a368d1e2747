#!/usr/bin/env bash
# Checks that no include runs up the floors: tools/check-includes.sh [SOURCE-ROOT]
# A file may include headers of its own floor and of the floors below it, never of one above,
# and never by a "../" path. Prints each offending line and exits 1 when there is one.
#
#   frontends  src/app/...        everything below
#   html       src/app/html/      match, text
#   windows    src/ui/            platform, frontend, match, text
#   frontend   src/frontend/      match, text (what several front ends share, without Qt)
#   platform   src/platform/      text
#   match      src/match/         text
#   text       src/platform/{Bytes,Exceptions,LineStore}
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The floor a file of the tree (a path under src/) lies on.
floor_of() {
    case "$1" in
        platform/Bytes.* | platform/Exceptions.* | platform/LineStore.*) echo text ;;
        platform/*) echo platform ;;
        match/*) echo match ;;
        frontend/*) echo frontend ;;
        ui/*) echo windows ;;
        app/html/*) echo html ;;
        app/*) echo frontends ;;
        *) echo none ;;
    esac
}

# The floors a floor may include from.
allowed() {
    case "$1" in
        text) echo "text" ;;
        match) echo "text match" ;;
        platform) echo "text platform" ;;
        frontend) echo "text match frontend" ;;
        windows) echo "text match frontend platform windows" ;;
        html) echo "text match frontend html" ;;
        frontends) echo "text match frontend platform windows html frontends" ;;
        *) echo "" ;;
    esac
}

status=0
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    number=${rest%%:*}
    line=${rest#*:}
    [[ $line =~ $pattern ]] || continue
    header=${BASH_REMATCH[1]}
    rel=${file#src/}
    from=$(floor_of "$rel")
    [ "$from" = none ] && continue
    if [[ $header == ../* || $header == */../* ]]; then
        echo "$file:$number: includes \"$header\" by a path that climbs out of its folder"
        status=1
        continue
    fi
    # A bare name is found beside the file; a path, from the floors' root (src/).
    if [[ $header == */* ]]; then
        target=$header
    else
        target=${rel%/*}/$header
        [ -e "src/$target" ] || continue # a generated header (Version.h, PageArt.h)
    fi
    to=$(floor_of "$target")
    [ "$to" = none ] && continue
    if [[ " $(allowed "$from") " != *" $to "* ]]; then
        echo "$file:$number: the $from floor includes \"$header\" of the $to floor above it"
        status=1
    fi
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
         xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null || true)
exit $status
