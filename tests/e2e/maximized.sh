#!/usr/bin/env bash
# The maximized window under a real window manager (openbox in a virtual X server 1920 pixels
# wide): maximized from its title bar, the window is as wide as the page with the row ruler
# and the vertical scroll bar, not the screen, and never narrower than 608 pixels; and
# when the page's width changes while the window is maximized, the window follows it.
#   maximized.sh <path of typloom>
set -u
program=$1
export E2E_SCREEN=1920x1080x24
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x openbox -- "$@"

# The file type is recorded already, so the program asks nothing at its start.
record_association "$program" "$work/data"

openbox >"$work/openbox.txt" 2>&1 &
manager=$!
on_failure() {
    kill "$manager" 2>/dev/null
}
manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
eventually manager_running || fail "openbox did not start: $(cat "$work/openbox.txt")"

# A drawing of `columns` columns in the program's own format (other text files are wrapped).
drawing() {
    local columns=$1 row
    row=$(head -c "$columns" /dev/zero | tr '\0' '-')
    printf '%s\r\n' "$row" "$row" "$row" >"$work/w$columns.tlm"
}

geometry() { xwininfo -id "$window" 2>/dev/null; }
width() { geometry | awk '/^ *Width:/ { print $2 }'; }
height() { geometry | awk '/^ *Height:/ { print $2 }'; }

# The window is maximized and laid out for it: both states are set and it has grown to the
# screen's full height.
maximized_from() {
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_HORZ &&
        xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
        [ "$(height)" -gt "$1" ]
}

# Starts the program on the drawing of `columns` columns and maximizes its window with a
# double click on the title bar, as a user would; sets $window.
start_maximized() {
    local columns=$1 before top x y
    drawing "$columns"
    start "$work/w$columns.tlm"
    window=$(window_named "^w$columns.tlm - Typloom\$") || fail "no window for $columns columns"
    window_ready "$window" || fail "no About box over the window"
    before=$(height)
    # The frame's top (the title bar) from the extents the window manager gives it.
    top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
    x=$(geometry | awk '/Absolute upper-left X/ { print $4 }')
    y=$(geometry | awk '/Absolute upper-left Y/ { print $4 }')
    xdotool mousemove $((x + 100)) $((y - top / 2)) click --repeat 2 --delay 80 1
    eventually maximized_from "$before" || fail "$columns columns: the title bar did not maximize"
}

width_other_than() { [ "$(width)" != "$1" ]; }

# 200 columns: the window stays well inside the screen's 1920 pixels.
start_maximized 200
wide=$(width)
[ "$wide" -lt 1900 ] || fail "maximized with 200 columns, the window is $wide pixels wide"

# The page made 150 columns wide (Document Dimensions) while maximized: the window narrows.
xdotool key --clearmodifiers ctrl+d
dialog=$(window_named '^Document Dimensions$') || fail "Ctrl+D showed no Document Dimensions"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type 150
xdotool key --clearmodifiers Return
eventually hidden "$dialog" || fail "the Document Dimensions box stayed"
eventually width_other_than "$wide" || fail "the maximized window kept $wide pixels for 150 columns"
narrowed=$(width)
stop

# The same width as a window maximized on a page of 150 columns from the start.
start_maximized 150
fitted=$(width)
stop
[ "$narrowed" -eq "$fitted" ] ||
    fail "narrowed to $narrowed pixels, but maximized on 150 columns it is $fitted"

# Both are the page's cells and the same few pixels of ruler and scroll bar.
[ $(((wide - fitted) % 50)) -eq 0 ] || fail "200 and 150 columns: $wide and $fitted pixels"
cell=$(((wide - fitted) / 50))
rest=$((wide - 200 * cell))
[ "$cell" -ge 4 ] && [ "$cell" -le 30 ] || fail "a cell of $cell pixels ($wide and $fitted wide)"
# The row ruler is 26 pixels; a scroll bar takes some 10 to 30.
[ "$rest" -ge 30 ] && [ "$rest" -le 60 ] || fail "$rest pixels beside 200 cells of $cell"
echo "ok: maximized on 200 columns $wide pixels, on 150 columns $fitted ($cell-pixel cells)"

# 74 columns, and a page narrower than 608 pixels: the window is never narrower than 608.
for columns in 74 30; do
    expected=$((columns * cell + rest))
    [ "$expected" -ge 608 ] || expected=608
    start_maximized "$columns"
    [ "$(width)" -eq "$expected" ] ||
        fail "maximized with $columns columns, the window is $(width) pixels wide, not $expected"
    stop
    echo "ok: maximized on $columns columns $expected pixels"
done

kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
echo "ok"
