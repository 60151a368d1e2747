#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each: fuzz/run.sh [SECONDS] [TARGET...]
# Seeds come from samples/, the tests' fixtures and formats/; findings land in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_dictionary fuzz_report fuzz_replay fuzz_format fuzz_match fuzz_page_data fuzz_round fuzz_web_engine fuzz_league_table)
tools/ensure-deps.sh clang libclang-rt-14-dev
# Absolute: the web engine works in a folder of its own, as it does in the browser.
build=$PWD/build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANE_SANITIZE=OFF -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

seeds=$build/seeds
mkdir -p "$seeds"/{fuzz_dictionary,fuzz_report,fuzz_replay,fuzz_format,fuzz_match,fuzz_page_data,fuzz_round,fuzz_web_engine,fuzz_league_table} "$build/findings"
for d in samples/userdict.stat tests/fixtures/*/userdict.stat; do
    cp "$d" "$seeds/fuzz_dictionary/$(echo "$d" | tr / _)"
done
for r in samples/*.txt tests/fixtures/*/report.txt; do
    cp "$r" "$seeds/fuzz_report/$(echo "$r" | tr / _)"
    dict=$(dirname "$r")/userdict.stat
    { cat "$dict"; printf '\n%%%%%%%%\n'; cat "$r"; } > "$seeds/fuzz_replay/$(echo "$r" | tr / _)"
done
# The match's seeds: a few speeds, pauses and skips, then the report's own dictionary.
for r in samples/*.txt; do
    dict=samples/userdict.stat
    case "$r" in *player-tables*) dict=formats/player-tables.stat ;; esac
    { printf '\x04\x06\x07\x05\x05\x02\x06\x07\x06'; printf '\n%%%%%%%%\n'; cat "$dict"
      printf '\n%%%%%%%%\n'; cat "$r"; } > "$seeds/fuzz_match/$(echo "$r" | tr / _)"
    { cat "$dict"; printf '\n%%%%%%%%\n'; cat "$r"; } > "$seeds/fuzz_page_data/$(echo "$r" | tr / _)"
done
# The round's seeds: keys (Kick Off, a wait, next goal, a speed, a match taken over, Pause and
# Continue), then the samples three by three; and the engine's: a name, a dictionary, a report.
samples=(samples/*.txt)
for i in "${!samples[@]}"; do
    {
        printf '\x00\x07\x02\x09\x06\x07\x00\x00\x03\x04'; printf '\n%%%%%%%%\n'
        cat "${samples[$i]}"; printf '\n%%%%%%%%\n'
        cat "${samples[$(((i + 1) % ${#samples[@]}))]}"; printf '\n%%%%%%%%\n'
        cat "${samples[$(((i + 2) % ${#samples[@]}))]}"
    } > "$seeds/fuzz_round/round-$i"
    dict=samples/userdict.stat
    case "${samples[$i]}" in *player-tables*) dict=formats/player-tables.stat ;; esac
    { basename "${samples[$i]}" | tr -d '\n'; printf '\n%%%%%%%%\n'; cat "$dict"
      printf '\n%%%%%%%%\n'; cat "${samples[$i]}"; } > "$seeds/fuzz_web_engine/$(echo "${samples[$i]}" | tr / _)"
    { printf 'round 2/%s\n%%%%%%%%\n' "$(basename "${samples[$i]}")"; cat "${samples[$i]}"
    } > "$seeds/fuzz_web_engine/folder-$(echo "${samples[$i]}" | tr / _)"
done
# The fixtures are small: rounds of them let the fuzzer try many keys a second.
fixtures=(tests/fixtures/*/report.txt)
for keys in '\x00\x02\x02\x00\x02\x02\x02' '\x00\x07\x07\x08\x07\x0e\x00\x07\x00\x0c\x24'; do
    for order in "0 1" "1 0 1" "0 0 1 1"; do
        { printf "$keys"
          for i in $order; do printf '\n%%%%%%%%\n'; cat "${fixtures[$i]}"; done
        } > "$seeds/fuzz_round/fixtures-$(echo "$keys $order" | md5sum | cut -c1-8)"
    done
done
for r in "${fixtures[@]}"; do
    cp "$r" "$seeds/fuzz_web_engine/$(echo "$r" | tr / _)"
done
# A league table as the league tool writes it: a name of several words, one longer than its
# column, blank lines.
{ printf 'Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n'
  printf -- '-%.0s' $(seq 65); printf '\n'
  printf '%-4d %-21s %3d %4d %3d %3d %5d %4d %4d %5d\n' 1 'Saint Aldric Harbourside Union' \
      3 2 1 0 7 2 5 7 2 'Brackenfold Town' 3 2 0 1 5 4 1 6
  printf '\n%-4d %-21s %3d %4d %3d %3d %5d %4d %4d %5d\n' 3 Ashford 3 0 0 3 1 7 -6 0
} > "$seeds/fuzz_league_table/table.txt"
for f in formats/*.format; do
    cp "$f" "$seeds/fuzz_format/$(echo "$f" | tr / _)"
    for r in samples/*.txt; do
        { cat "$f"; printf '\n%%%%%%%%\n'; cat "$r"; } > "$seeds/fuzz_format/$(echo "$f $r" | tr '/ ' '__')"
    done
done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
status=0
for t in "${targets[@]}"; do
    corpus=$build/corpus/$t
    mkdir -p "$corpus"
    log=$build/$t.log
    echo "== $t, ${seconds} s"
    if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" || true
    else
        echo "fuzz: $t failed; see $log and $build/findings/" >&2
        tail -30 "$log" >&2
        status=1
    fi
done
exit $status
