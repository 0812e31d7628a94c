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

# Median wall time of one run, in microseconds, output discarded.
measure() {
    local times=() start end
    "$@" >/dev/null 2>&1 # warm the caches once
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

report() { # name microseconds
    awk -v n="$1" -v us="$2" 'BEGIN { printf "%-52s %9.2f ms\n", n, us / 1000 }'
}

# compare NAME-OURS OURS-US NAME-THEIRS PEER-COMMAND...: the peer's time and the ratio.
compare() {
    local ours=$1 ourTime=$2 name=$3
    shift 3
    if ! command -v "$1" >/dev/null; then
        echo "$name: $1 not installed, skipped"
        return
    fi
    local theirs
    theirs=$(measure "$@")
    report "$name" "$theirs"
    awk -v n="  $ours / $name" -v a="$ourTime" -v b="$theirs" \
        'BEGIN { printf "%-52s %9.2f x\n", n, a / b }'
}

echo "Whole processes, median of $runs runs"
report "typloom --version (start-up alone)" "$(measure "$typloom" --version)"

echo
picture=$(measure "$typloom" --picture "$fixtures/photo.jpg" --columns 74)
report "typloom --picture photo.jpg --columns 74" "$picture"
compare "typloom" "$picture" "jp2a --width=74 photo.jpg" jp2a --width=74 "$fixtures/photo.jpg"

echo
table=$(measure "$typloom" --table "$fixtures/table.tsv")
report "typloom --table table.tsv" "$table"
compare "typloom" "$table" "column -t -s TAB table.tsv" column -t -s $'\t' "$fixtures/table.tsv"
compare "typloom" "$table" "sqlite3 .import, .mode table" sqlite3 :memory: -cmd '.mode tabs' \
    -cmd ".import $fixtures/table.tsv t" -cmd '.mode table' 'select * from t'

echo
wrap=$(measure "$typloom" --wrap "$fixtures/prose.txt")
report "typloom --wrap prose.txt (1 MB, 74 columns)" "$wrap"
compare "typloom" "$wrap" "fold -s -w 74 prose.txt" fold -s -w 74 "$fixtures/prose.txt"
