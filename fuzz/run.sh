#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time on its seed corpus, all at once, and
# prints the executions and crashes of each. Fails when a target finds a crash or stops early.
#   fuzz/run.sh <fuzz build folder> <seconds per target> [work folder]
# New inputs go to the work folder (default: a temporary one), never to the seeds in the tree;
# a crashing input is kept there as <target>/crash-*.
set -u
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=${3:-$(mktemp -d)}
mkdir -p "$work"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
names=()
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    mkdir -p "$work/$name/corpus"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$work/$name/" \
        "$work/$name/corpus" "$here/corpus/$name" >"$work/$name/log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }

failed=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}"
    status=$?
    name=${names[$i]}
    log="$work/$name/log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    crashes=$(find "$work/$name" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' \
        -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)
    printf '%-24s executions %-10s crashes %s  (status %s)\n' "$name" "${runs:-?}" "$crashes" "$status"
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        failed=1
        tail -n 40 "$log"
    fi
done
exit $failed
