#!/usr/bin/env bash
# Runs bench_app_wayland with a virtual X server and a headless weston of its own, so that the
# program is measured on X11 and on Wayland in one run.
#   wayland_x11.sh <build folder> [benchmark options]
set -euo pipefail
build=$1
shift
runtime=$(mktemp -d)
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=typloom-bench --idle-time=0 --width=1920 \
    --height=1080 --no-config >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 1 100); do
    [ -S "$runtime/typloom-bench" ] && break
    sleep 0.1
done
WAYLAND_DISPLAY=typloom-bench xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/bench/bench_app_wayland" --benchmark_filter='^BM_(StartupToFirstPaint|FullRepaint)' "$@"
