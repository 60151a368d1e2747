#!/usr/bin/env bash
# Checks that no include runs up the floors: tools/check-includes.sh [SOURCE-ROOT]
# A file may include headers of its own floor and of the floors below it, never of one above,
# and never by a "../" path. Prints each offending line and exits 1 when there is one.
#
#   app        src/app/main.cpp    everything below
#   desktop    src/app/desktop/    ui, platform, cli, page, play, frontend, match, text
#   cli        src/app/cli/        page, play, frontend, match, text (no window, no Qt)
#   web        src/app/web/        page, play, frontend, match, text (the web app's engine)
#   ui         src/ui/             platform, play, frontend, match, text
#   platform   src/platform/       frontend, text
#   page       src/page/           play, frontend, match, text
#   play       src/play/           frontend, match, text
#   frontend   src/frontend/       match, text
#   match      src/match/          text
#   text       src/text/
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The floor a file of the tree (a path under src/) lies on, in $floor. The functions set a
# variable rather than print, so that the loop below starts no process per line: on a busy
# machine a few hundred forks took longer than the rest of the check.
floor_of() {
    case "$1" in
        text/*) floor=text ;;
        match/*) floor=match ;;
        frontend/*) floor=frontend ;;
        play/*) floor=play ;;
        page/*) floor=page ;;
        platform/*) floor=platform ;;
        ui/*) floor=ui ;;
        app/cli/*) floor=cli ;;
        app/web/*) floor=web ;;
        app/desktop/*) floor=desktop ;;
        app/*) floor=app ;;
        *) floor=none ;;
    esac
}

# The floors a floor may include from, in $floors.
allowed() {
    case "$1" in
        text) floors="text" ;;
        match) floors="text match" ;;
        frontend) floors="text match frontend" ;;
        play) floors="text match frontend play" ;;
        page) floors="text match frontend play page" ;;
        platform) floors="text frontend platform" ;;
        ui) floors="text match frontend play platform ui" ;;
        cli) floors="text match frontend play page cli" ;;
        web) floors="text match frontend play page web" ;;
        desktop) floors="text match frontend play page platform ui cli desktop" ;;
        app) floors="text match frontend play page platform ui cli desktop app" ;;
        *) floors="" ;;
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
    floor_of "$rel"
    from=$floor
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
    floor_of "$target"
    to=$floor
    [ "$to" = none ] && continue
    allowed "$from"
    if [[ " $floors " != *" $to "* ]]; then
        echo "$file:$number: the $from floor includes \"$header\" of the $to floor above it"
        status=1
    fi
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
         xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null || true)
exit $status
