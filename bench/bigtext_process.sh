#!/usr/bin/env bash
# Whole-process Big Text, side by side in one run: `typloom --bigtext` of a 600-character
# paragraph against the banner tools figlet and toilet drawing the same text at the same
# width, and what typloom's start-up alone costs. A peer that is not installed is skipped
# with a note (Debian: apt-get install figlet toilet).
#
#   bench/bigtext_process.sh [TYPLOOM] [RUNS]
set -u
typloom=${1:-build/src/app/typloom}
runs=${2:-20}
columns=74

text="Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt"
while [ ${#text} -lt 600 ]; do text="$text ut labore et dolore magna aliqua, ut enim ad minim"; done
text=${text:0:600}

if [ ! -x "$typloom" ]; then
    echo "no $typloom: build it first (make)" >&2
    exit 1
fi

# Mean wall time of one run of the command, in milliseconds, output discarded.
measure() {
    local start end
    "$@" >/dev/null 2>&1 # warm the caches once
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000))
}

report() { # name microseconds
    awk -v n="$1" -v us="$2" 'BEGIN { printf "%-48s %9.2f ms\n", n, us / 1000 }'
}
ratio() { # name numerator denominator
    awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%-48s %9.1f x\n", n, a / b }'
}

echo "600 characters into $columns columns, mean of $runs runs"
ours=$(measure "$typloom" --bigtext "$text" --size 24 --columns $columns)
report "typloom --bigtext (Arial, 24 px)" "$ours"
startup=$(measure "$typloom" --bigtext "" --columns $columns)
report "  of which start-up (an empty text)" "$startup"
report "typloom --version (no font engine)" "$(measure "$typloom" --version)"

for peer in figlet toilet; do
    if ! command -v $peer >/dev/null; then
        echo "$peer: not installed, skipped"
        continue
    fi
    theirs=$(measure $peer -w $columns "$text")
    report "$peer -w $columns" "$theirs"
    ratio "  typloom / $peer" "$ours" "$theirs"
    ratio "  typloom less its start-up / $peer" "$((ours - startup))" "$theirs"
done
