#!/usr/bin/env bash
# Starts the real program in a virtual X server with a file named on its command line, waits
# for its window titled after the file, answers Yes to the file-type question (against a data
# folder of its own) and checks what was recorded, closes the About box with a key, leaves
# through File > Exit (Alt+F, X, after opening and closing File once), and checks that it ended
# with 0 and saved its preferences.
#   smoke.sh <path of typloom>
set -u
program=$1

if [ "${2:-}" != "--inside" ]; then
    for tool in xvfb-run xdotool xwininfo; do
        command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export SMOKE_WORK=$work
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program" --inside
    exit $?
fi

work=$SMOKE_WORK
export XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data
unset QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME"
printf 'Hello\r\nWorld\r\n' >"$work/smoke art.txt"
title="smoke art.txt - Typloom"

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# The path is given in two arguments: the program joins them with a space.
"$program" "$work/smoke" "art.txt" >"$work/out.txt" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q "IsViewable" && break
    window=""
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.2
done
[ -n "$window" ] || { xwininfo -root -tree; cat "$work/out.txt"; fail "no window titled '$title'"; }

# A window named exactly $1 once it is viewable, or nothing after a few seconds.
viewable() {
    local found=""
    for _ in $(seq 1 50); do
        for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
            xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" && { found=$id; break; }
        done
        [ -n "$found" ] && break
        sleep 0.2
    done
    echo "$found"
}

# After the first frame: the question about the file type, then the About box.
question=$(viewable "Typloom")
[ -n "$question" ] || { xwininfo -root -tree; cat "$work/out.txt"; fail "no file-type question"; }
xdotool windowfocus --sync "$question" 2>/dev/null
xdotool key --clearmodifiers y
entry=$XDG_DATA_HOME/applications/typloom.desktop
for _ in $(seq 1 50); do
    grep -qs '^Exec=' "$entry" && [ -s "$XDG_CONFIG_HOME/mimeapps.list" ] && break
    sleep 0.2
done
grep -q "^Exec=\"$(readlink -f "$(dirname "$program")/typloom-window")\" %f\$" "$entry" || { cat "$entry"; fail "no desktop entry for the program"; }
grep -q '^application/x-typloom=typloom.desktop' "$XDG_CONFIG_HOME/mimeapps.list" || fail "not the default for its files"
grep -q 'application/x-typloom:\*.tlm' "$XDG_DATA_HOME/mime/globs2" || fail "the MIME database does not know *.tlm"

about=$(viewable "About Typloom")
[ -n "$about" ] || { cat "$work/out.txt"; fail "no About box"; }
xdotool windowfocus --sync "$about" 2>/dev/null
xdotool key --clearmodifiers a
for _ in $(seq 1 25); do
    xwininfo -id "$about" 2>/dev/null | grep -q "IsViewable" || break
    sleep 0.2
done
xwininfo -id "$about" 2>/dev/null | grep -q "IsViewable" && fail "a key did not close the About box"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 200 200
sleep 0.3
# "&File" and "E&ffects" share the letter F: Alt+F must open File every time, not Effects the
# second time, so File is opened and closed once before the Alt+F, X that leaves.
xdotool key --clearmodifiers alt+f
sleep 0.4
xdotool key Escape
sleep 0.3
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x

status=""
for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        break
    fi
    sleep 0.2
done
[ -n "$status" ] || { cat "$work/out.txt"; fail "still running after File > Exit"; }
[ "$status" -eq 0 ] || { cat "$work/out.txt"; fail "exit status $status"; }

settings=$XDG_CONFIG_HOME/Orvane/Typloom.conf
[ -f "$settings" ] || fail "no preferences file $settings"
grep -q '^Preferences=' "$settings" || fail "no Preferences key in $settings"
echo "ok"
