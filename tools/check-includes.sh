#!/usr/bin/env bash
# Checks that no include runs up the floors: tools/check-includes.sh [SOURCE-ROOT]
# A file may include headers of its own floor and of the floors below it, never of one above,
# and never by a "../" path. Prints each offending line and exits 1 when there is one.
#
#   app        src/app/main.cpp    everything below
#   desktop    src/app/desktop/    ui, platform, cli, page, frontend, match, text
#   cli        src/app/cli/        page, frontend, match, text (no window, no Qt)
#   ui         src/ui/             platform, frontend, match, text
#   platform   src/platform/       frontend, text
#   page       src/page/           frontend, match, text
#   frontend   src/frontend/       match, text
#   match      src/match/          text
#   text       src/text/
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The floor a file of the tree (a path under src/) lies on.
floor_of() {
    case "$1" in
        text/*) echo text ;;
        match/*) echo match ;;
        frontend/*) echo frontend ;;
        page/*) echo page ;;
        platform/*) echo platform ;;
        ui/*) echo ui ;;
        app/cli/*) echo cli ;;
        app/desktop/*) echo desktop ;;
        app/*) echo app ;;
        *) echo none ;;
    esac
}

# The floors a floor may include from.
allowed() {
    case "$1" in
        text) echo "text" ;;
        match) echo "text match" ;;
        frontend) echo "text match frontend" ;;
        page) echo "text match frontend page" ;;
        platform) echo "text frontend platform" ;;
        ui) echo "text match frontend platform ui" ;;
        cli) echo "text match frontend page cli" ;;
        desktop) echo "text match frontend page platform ui cli desktop" ;;
        app) echo "text match frontend page platform ui cli desktop app" ;;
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
