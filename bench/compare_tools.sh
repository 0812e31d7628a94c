#!/usr/bin/env bash
# Whole processes side by side in one run: typloom's conversions against the tools people use
# for each job today, on the same inputs (made by make_fixtures: a 2000 x 1500 JPEG, a
# 10 000-row 5-column TSV, a megabyte of prose). A peer that is not installed is skipped with
# a note (Debian: apt-get install jp2a sqlite3 bsdextrautils coreutils).
#
#   bench/compare_tools.sh [BUILD] [RUNS]
set -u
build=${1:-build}
runs=${2:-20}
typloom=$build/src/app/typloom
fixtures=$build/bench/fixtures

if [ ! -x "$typloom" ] || [ ! -x "$build/bench/make_fixtures" ]; then
    echo "no $typloom or make_fixtures: build first (make)" >&2
    exit 1
fi
[ -f "$fixtures/photo.jpg" ] || QT_QPA_PLATFORM=offscreen "$build/bench/make_fixtures" "$fixtures" 2>/dev/null || exit 1
# Fresh preferences, so every run starts from the same defaults.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config

# Wall time of one run in microseconds, output discarded. The shell's own clock: starting a
# `date` for each reading would add a millisecond to every figure.
once() {
    local start=$EPOCHREALTIME end
    "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    echo $((10#${end/[.,]/} - 10#${start/[.,]/}))
}

median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# Median wall time of one run, in microseconds.
measure() {
    "$@" >/dev/null 2>&1 # warm the caches once
    for ((i = 0; i < runs; i++)); do once "$@"; done | median
}

report() { # name microseconds
    awk -v n="$1" -v us="$2" 'BEGIN { printf "%-52s %9.2f ms\n", n, us / 1000 }'
}

# pair NAME-OURS NAME-THEIRS -- OURS... -- THEIRS...: the two take turns run after run, so a
# busy machine weighs on both alike; the medians and their ratio. A peer that is not
# installed is skipped.
pair() {
    local oursName=$1 theirsName=$2
    shift 3
    local ours=() theirs=()
    while [ "$1" != "--" ]; do ours+=("$1"); shift; done
    shift
    theirs=("$@")
    if ! command -v "${theirs[0]}" >/dev/null; then
        report "$oursName" "$(measure "${ours[@]}")"
        echo "$theirsName: ${theirs[0]} not installed, skipped"
        return
    fi
    "${ours[@]}" >/dev/null 2>&1
    "${theirs[@]}" >/dev/null 2>&1
    local oursTimes=() theirsTimes=()
    for ((i = 0; i < runs; i++)); do
        oursTimes+=("$(once "${ours[@]}")")
        theirsTimes+=("$(once "${theirs[@]}")")
    done
    local a b
    a=$(printf '%s\n' "${oursTimes[@]}" | median)
    b=$(printf '%s\n' "${theirsTimes[@]}" | median)
    report "$oursName" "$a"
    report "$theirsName" "$b"
    awk -v n="  ratio" -v a="$a" -v b="$b" 'BEGIN { printf "%-52s %9.2f x\n", n, a / b }'
}

echo "Whole processes, median of $runs runs"
report "typloom --version (start-up alone)" "$(measure "$typloom" --version)"

echo
# The first run measures the display font in the window program and caches its darkness; the
# timed runs are the launcher's own JPEG path. The window program's whole run, without the
# cache (its folder cannot be made), is shown too.
pair "typloom --picture photo.jpg --columns 74" "jp2a --width=74 photo.jpg" -- \
    "$typloom" --picture "$fixtures/photo.jpg" --columns 74 -- jp2a --width=74 "$fixtures/photo.jpg"
: >"$config/not-a-folder"
report "  the same, darkness not cached (window program)" \
    "$(XDG_CACHE_HOME=$config/not-a-folder/cache measure "$typloom" --picture "$fixtures/photo.jpg" --columns 74)"
# Each Picture Detail choice, the budget 0.8 x jp2a.
for detail in dither shapes; do
    pair "typloom --picture photo.jpg --detail $detail (74 columns)" "jp2a --width=74 photo.jpg" -- \
        "$typloom" --picture "$fixtures/photo.jpg" --columns 74 --detail $detail -- \
        jp2a --width=74 "$fixtures/photo.jpg"
done

echo
pair "typloom --table table.tsv" "column -t -s TAB table.tsv" -- \
    "$typloom" --table "$fixtures/table.tsv" -- column -t -s $'\t' "$fixtures/table.tsv"
pair "typloom --table table.tsv" "sqlite3 .import, .mode table" -- \
    "$typloom" --table "$fixtures/table.tsv" -- sqlite3 :memory: -cmd '.mode tabs' \
    -cmd ".import $fixtures/table.tsv t" -cmd '.mode table' 'select * from t'

echo
pair "typloom --wrap prose.txt (1 MB, 74 columns)" "fold -s -w 74 prose.txt" -- \
    "$typloom" --wrap "$fixtures/prose.txt" -- fold -s -w 74 "$fixtures/prose.txt"
