#!/usr/bin/env bash
# Recovery after a crash, on the real program in a virtual X server: open a file, draw on it,
# wait for the recovery record, kill the program with SIGKILL; start again and answer Yes: the
# window shows the file's name, and saving writes exactly the recorded cells; then draw, kill
# and answer No: the record is gone and the file untouched. A clean exit leaves nothing behind.
#   recovery.sh <path of typloom>
set -u
program=$1
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x od -- "$@"

# The file type is recorded already, so the program asks nothing at its start.
record_association "$program" "$work/data"
folder=$XDG_STATE_HOME/Typloom/recovery
art=$work/art.txt
# Ten rows of 40 columns: room to draw.
: >"$art"
for row in 0 1 2 3 4 5 6 7 8 9; do printf '%-40s\r\n' "Hello $row" >>"$art"; done

on_failure() {
    ls -la "$folder" 2>/dev/null
}

records() {
    ls "$folder"/recovery-*.tlmr 2>/dev/null
}

absent() { [ ! -e "$1" ]; }
no_records() { [ -z "$(records)" ]; }

records_other_than() { [ "$(records)" != "$1" ]; }

# Waits until `records` prints something else than $1.
records_change_from() {
    eventually records_other_than "$1" || fail "the recovery records stayed '$1'"
}

# Picks the Pencil (its button at 108 to 141 on the bar) and draws a stroke across the page.
# Each xdotool ends once the server has done what it asked, and the program takes the click,
# the press, the moves and the release in that order.
draw() {
    local window=$1 y=$2
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 124 38 click 1
    xdotool mousemove --window "$window" 60 "$y" mousedown 1
    for x in 80 100 120 140; do
        xdotool mousemove --window "$window" "$x" "$y"
    done
    xdotool mousemove --window "$window" 140 $((y + 30))
    xdotool mouseup 1
}

# Whether the record $1 holds a stroke.
holds_stroke() { record_as_file "$1" 2>/dev/null | grep -q '\*'; }

# The record's cells as the document file holds them: rows of its width, empty cells as
# spaces, each ended by CR LF.
# The header is 54 bytes; the path follows it, then the width and height, then the cells.
record_as_file() {
    local path_size width
    path_size=$(od -An -tu2 -j10 -N2 "$1" | tr -d ' ')
    width=$(od -An -tu2 -j$((54 + path_size)) -N2 "$1" | tr -d ' ')
    tail -c +$((59 + path_size)) "$1" | tr '\0' ' ' | fold -b -w "$width" |
        awk '{ printf "%s\r\n", $0 }'
}

answer() {
    local box
    box=$(window_named '^Typloom$') || fail "no question at start-up"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key --clearmodifiers "$1"
}

# 1. Draw, then crash.
start "$art"
window=$(window_named '^art.txt - Typloom$') || fail "no window titled '^art.txt - Typloom$'"
close_about_box "$window" || fail "no About box over art.txt - Typloom"
[ -z "$(records)" ] || fail "a record before any change"
draw "$window" 130
records_change_from ""
record=$(records)
# The record is written once the stroke has ended and the input has settled for a while, never
# in the middle of a drag: the first one holds the whole stroke.
eventually holds_stroke "$record" || fail "the record holds no stroke"
cp "$record" "$work/kept.tlmr"
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=""
[ -f "$record" ] || fail "the record did not outlive the crash"
grep -q 'Hello 2' "$art" || fail "the file changed before it was saved"
record_as_file "$work/kept.tlmr" >"$work/expected.txt"
grep -q '\*' "$work/expected.txt" || fail "the record holds no stroke"
grep -q 'Hello 9' "$work/expected.txt" || fail "the record lost the file's text"

# 2. Start again, answer Yes: the drawing is back under its name, unsaved.
start
answer y
window=$(window_named '^art.txt - Typloom$') || fail "no window titled '^art.txt - Typloom$'"
close_about_box "$window" || fail "no About box over art.txt - Typloom"
eventually absent "$record" || fail "the restored record is still there"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+s
eventually holds "$art" "$work/expected.txt" || {
    cmp "$art" "$work/expected.txt"
    fail "the saved file is not the recorded drawing"
}
# Saved: this copy's own record goes too.
eventually no_records || fail "a record is left after saving: $(records)"
exit_program "$window"
[ -z "$(ls "$folder" 2>/dev/null)" ] || fail "left in the recovery folder: $(ls "$folder")"

# 3. Draw, crash, and answer No: the record is deleted and the file stays as saved.
cp "$art" "$work/saved.txt"
start "$art"
window=$(window_named '^art.txt - Typloom$') || fail "no window titled '^art.txt - Typloom$'"
close_about_box "$window" || fail "no About box over art.txt - Typloom"
draw "$window" 160
records_change_from ""
record=$(records)
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=""
start
answer n
window=$(window_named '^Untitled - Typloom$') || fail "no window titled '^Untitled - Typloom$'"
close_about_box "$window" || fail "no About box over Untitled - Typloom"
eventually absent "$record" || fail "the record answered No is still there"
cmp "$art" "$work/saved.txt" || fail "the file changed"
exit_program "$window"
[ -z "$(ls "$folder" 2>/dev/null)" ] || fail "left in the recovery folder: $(ls "$folder")"
echo "ok"
