#!/usr/bin/env bash
# Step Back and Step Forward on the real program in a virtual X server: three Pencil stamps,
# Ctrl+Alt+Z three times gives the page as it was, Ctrl+Y twice the first two stamps. Each state
# is checked in the file Ctrl+S writes, waiting for its new bytes: first the page as opened (its
# last line, shorter than the others, is written out to the page's width).
#   history.sh <path of typloom>
set -u
program=$1
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x -- "$@"

# The file type is recorded already, so the program asks nothing at its start.
record_association "$program" "$work/data"
art=$work/art.txt
: >"$art"
for row in 0 1 2 3 4 5 6 7 8; do printf '%-40s\r\n' "Row $row" >>"$art"; done
printf 'Row 9\r\n' >>"$art"
cp "$art" "$work/before.txt"

# Waits up to ten seconds until the file's bytes are those of $2 ("same"), or no longer are
# ("changed").
file_becomes() {
    for _ in $(seq 1 100); do
        if [ "$1" = same ]; then cmp -s "$art" "$2" && return 0
        else ! cmp -s "$art" "$2" && return 0
        fi
        sleep 0.1
    done
    return 1
}

# The stars of the file, one "row column" line each.
stars() {
    awk '{ for (i = 1; i <= length($0); ++i) if (substr($0, i, 1) == "*") print NR, i }' "$1"
}

keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers "$@"
}

start "$art"
window=$(window_named '^art.txt - Typloom$') || fail "no window titled 'art.txt - Typloom'"
close_about_box "$window" || fail "no About box over art.txt - Typloom"
keys ctrl+s
file_becomes changed "$work/before.txt" || fail "Ctrl+S did not write the page as opened"
cp "$art" "$work/opened.txt"
# The Pencil (its button at 108 to 141 on the bar), then three stamps along one row.
xdotool mousemove --window "$window" 124 38 click 1
for x in 60 100 140; do xdotool mousemove --window "$window" "$x" 130 click 1; done
keys ctrl+s
file_becomes changed "$work/opened.txt" || fail "Ctrl+S did not save the three stamps"
cp "$art" "$work/three.txt"
[ "$(stars "$work/three.txt" | wc -l)" -ge 3 ] || fail "fewer than three stamps: $(cat "$work/three.txt")"

keys ctrl+alt+z ctrl+alt+z ctrl+alt+z ctrl+s
file_becomes same "$work/opened.txt" ||
    fail "three steps back are not the page as it was: $(cat "$art")"

keys ctrl+y ctrl+y ctrl+s
file_becomes changed "$work/opened.txt" || fail "two steps forward saved nothing"
cp "$art" "$work/two.txt"
three=$(stars "$work/three.txt" | wc -l)
two=$(stars "$work/two.txt" | wc -l)
[ $((two * 3)) -eq $((three * 2)) ] || fail "two steps forward hold $two of the $three stars"
[ -z "$(comm -23 <(stars "$work/two.txt" | sort) <(stars "$work/three.txt" | sort))" ] ||
    fail "two steps forward drew stars the three stamps did not"
grep -q 'Row 9' "$art" || fail "the drawing's text is gone"
exit_program "$window"
echo "ok"
