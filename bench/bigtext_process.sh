#!/usr/bin/env bash
# Whole-process Big Text, side by side in one run: `typloom --bigtext` of a 600-character
# paragraph against the banner tools figlet and toilet drawing the same text at the same
# width, and what typloom's start-up alone costs. The commands take turns, run after run, so
# the machine's load falls on all of them alike. A peer that is not installed is skipped with
# a note (Debian: apt-get install figlet toilet).
#
#   bench/bigtext_process.sh [TYPLOOM] [RUNS]
set -u
typloom=${1:-build/src/app/typloom}
runs=${2:-30}
columns=74

text="Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt"
while [ ${#text} -lt 600 ]; do text="$text ut labore et dolore magna aliqua, ut enim ad minim"; done
text=${text:0:600}

if [ ! -x "$typloom" ]; then
    echo "no $typloom: build it first (make)" >&2
    exit 1
fi

names=("typloom --bigtext (Arial, 24 px)" "typloom --bigtext '' (start-up alone)"
    "typloom --version (no font engine)")
commands=("$typloom --bigtext \"\$text\" --size 24 --columns $columns"
    "$typloom --bigtext '' --size 24 --columns $columns" "$typloom --version")
for peer in figlet toilet; do
    if command -v $peer >/dev/null; then
        names+=("$peer -w $columns")
        commands+=("$peer -w $columns \"\$text\"")
    else
        echo "$peer: not installed, skipped"
    fi
done

declare -a total
for ((c = 0; c < ${#commands[@]}; c++)); do
    eval "${commands[c]}" >/dev/null 2>&1 # warm the caches once
    total[c]=0
done
for ((i = 0; i < runs; i++)); do
    for ((c = 0; c < ${#commands[@]}; c++)); do
        start=$(date +%s%N)
        eval "${commands[c]}" >/dev/null 2>&1
        end=$(date +%s%N)
        total[c]=$((total[c] + end - start))
    done
done

echo "600 characters into $columns columns, mean of $runs runs taken in turns"
for ((c = 0; c < ${#commands[@]}; c++)); do
    awk -v n="${names[c]}" -v t="${total[c]}" -v r="$runs" \
        'BEGIN { printf "%-44s %9.2f ms\n", n, t / r / 1e6 }'
done
for ((c = 3; c < ${#commands[@]}; c++)); do
    awk -v n="typloom / ${names[c]%% *}" -v a="${total[0]}" -v b="${total[c]}" \
        'BEGIN { printf "%-44s %9.1f x\n", n, a / b }'
done
awk -v a="${total[0]}" -v s="${total[1]}" -v r="$runs" \
    'BEGIN { printf "%-44s %9.2f ms\n", "typloom drawing the text (less start-up)", (a - s) / r / 1e6 }'
