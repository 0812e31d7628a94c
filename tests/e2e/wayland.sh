#!/usr/bin/env bash
# The real program as a native Wayland client, under compositors the test starts itself:
#  1. weston's headless back end: the program starts, names its desktop entry as its app id
#     and paints its window (it attaches a drawn buffer to its surface).
#  2. weston's X11 back end in a virtual X server, which gives the compositor a seat with a
#     keyboard (the headless back end of Debian 12's weston has none, and without a seat there
#     is no clipboard for any client): keys typed into the compositor's window reach the
#     program through Wayland. It paints, takes a paste of tabbed text put there by wl-copy,
#     saves it as a ruled table, offers its own copy to wl-paste, and leaves through
#     File > Exit with status 0.
# weston runs its kiosk shell: no panel or launcher for a click to hit. The program runs with
# no DISPLAY: nothing of X11 is left for it to lean on.
#   wayland.sh <path of typloom>
set -u
program=$1
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x weston wl-copy wl-paste xwd python3 -- "$@"

[ -n "$(ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so 2>/dev/null)" ] ||
    { echo "missing Qt's Wayland platform plug-in"; exit 77; }

# A runtime folder of its own, as the session's would be: the compositor's socket lives there.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
record_association "$program" "$work/data"
compositor=""

on_failure() {
    [ -f "$work/weston.log" ] && tail -n 20 "$work/weston.log"
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
}

# Starts weston with the back end $1 on the socket $2 and waits for its socket.
start_weston() {
    local backend=$1 socket=$2
    weston --backend="$backend" --shell=kiosk-shell.so --socket="$socket" --idle-time=0 \
        --width=1024 --height=768 \
        --no-config >"$work/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 1 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.1
    done
    fail "weston ($backend) did not start"
}

stop_weston() {
    kill "$compositor" 2>/dev/null
    wait "$compositor" 2>/dev/null
    compositor=""
}

# Starts the program on the Wayland display $1 with the file $2, every request it makes to
# the compositor logged in $work/out.txt.
start_on_wayland() {
    WAYLAND_DISPLAY=$1 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        env -u DISPLAY "$program" "$2" >"$work/out.txt" 2>&1 &
    pid=$!
}

# Waits up to twenty seconds for a line of the program's Wayland log matching $1.
logged() {
    for _ in $(seq 1 100); do
        grep -Eq "$1" "$work/out.txt" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# The toplevel object of the window titled $1, as the log names it.
toplevel() {
    grep -Eo "xdg_toplevel@[0-9]+\.set_title\(\"$1\"\)" "$work/out.txt" | tail -n 1 | cut -d. -f1
}

# The xdg_surface and the wl_surface of the toplevel $1 (xdg_toplevel@N), from the log.
xdg_surface_of() {
    grep -Eo "xdg_surface@[0-9]+\.get_toplevel\(new id $1\)" "$work/out.txt" | tail -n 1 | cut -d. -f1
}
wl_surface_of() {
    grep -Eo "get_xdg_surface\(new id $1, wl_surface@[0-9]+\)" "$work/out.txt" | tail -n 1 |
        grep -Eo 'wl_surface@[0-9]+'
}

blank() {
    local rows=$1 line
    line=$(printf '%24s' '')
    for _ in $(seq 1 "$rows"); do printf '%s\r\n' "$line"; done
}

# 1. Headless: start, app id, paint.
blank 6 >"$work/headless.tlm"
start_weston headless-backend.so typloom-headless
start_on_wayland typloom-headless "$work/headless.tlm"
logged 'set_title\("headless.tlm - Typloom"\)' || fail "headless: no window titled after the file"
logged 'xdg_toplevel@[0-9]+\.set_app_id\("typloom"\)' ||
    fail "headless: the app id is not our desktop entry's name: $(grep -o 'set_app_id([^)]*)' "$work/out.txt")"
window=$(toplevel "headless.tlm - Typloom")
shell_surface=$(xdg_surface_of "$window")
surface=$(wl_surface_of "$shell_surface")
[ -n "$surface" ] || fail "headless: no surface for the window $window"
# The main window's surface gets a drawn buffer once the compositor has configured it.
logged "$shell_surface\.ack_configure" || fail "headless: the window was never configured"
logged "$surface\.attach\(wl_buffer@" || fail "headless: the program painted nothing"
stop
stop_weston

# 2. With a seat: weston in the virtual X server, keys typed into its window.
start_weston x11-backend.so typloom-seat
output=""
for _ in $(seq 1 50); do
    output=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$output" ] && break
    sleep 0.1
done
[ -n "$output" ] || fail "no window of the compositor"
xdotool windowfocus --sync "$output" 2>/dev/null
export WAYLAND_DISPLAY=typloom-seat

# Types the keys given, in order: the X server hands them to the compositor and the compositor
# to the program in that order, so each waits for nothing but the one before.
keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
    done
}

# True when the program's log holds more lines matching $1 than the number $2.
more_logged() { [ "$(grep -Ec "$1" "$work/out.txt")" -gt "$2" ]; }

# How many pixels of the compositor's output have the colour $1 (r,g,b).
pixels_of() {
    xwd -root -silent >"$work/screen.xwd" 2>/dev/null || { echo 0; return; }
    python3 - "$work/screen.xwd" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
size, width, height, bpp, bpl, colours = h[0], h[4], h[5], h[11], h[12], h[19]
want = tuple(int(c) for c in sys.argv[2].split(','))
n, start, count = bpp // 8, size + colours * 12, 0
for y in range(height):
    line = data[start + y * bpl:start + y * bpl + width * n]
    for x in range(0, width * n, n):
        if (line[x + 2], line[x + 1], line[x]) == want:
            count += 1
print(count)
PY
}

# The top-left screen pixel of the colour $1 (r,g,b): the corner square above the row ruler.
first_pixel_of() {
    xwd -root -silent >"$work/screen.xwd" 2>/dev/null || return 1
    python3 - "$work/screen.xwd" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
size, width, height, bpp, bpl, colours = h[0], h[4], h[5], h[11], h[12], h[19]
want = tuple(int(c) for c in sys.argv[2].split(','))
n, start = bpp // 8, size + colours * 12
for y in range(height):
    line = data[start + y * bpl:start + y * bpl + width * n]
    for x in range(0, width * n, n):
        if (line[x + 2], line[x + 1], line[x]) == want:
            print(x // n, y)
            sys.exit(0)
sys.exit(1)
PY
}

# Gives the main window the keyboard: the compositor gives it to no one when a window closes
# (the About box, wl-copy's and wl-paste's own), so the test clicks the window's corner square,
# where a click does nothing, and waits until the window has the keyboard.
focus_window() {
    local corner last
    # A click the compositor did not take (its screen not yet up to date) is made again.
    for _ in 1 2 3 4 5; do
        corner=$(first_pixel_of 192,255,255) || fail "the window's rulers are not on the screen"
        # shellcheck disable=SC2086
        xdotool mousemove $corner mousemove_relative 5 5 click 1
        for _ in $(seq 1 20); do
            last=$(grep -Eo 'wl_keyboard@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|leave)' "$work/out.txt" | tail -n 1)
            [[ "$last" == *"enter("*", $surface" ]] && return 0
            sleep 0.1
        done
    done
    fail "the window did not get the keyboard ($last)"
}

blank 6 >"$work/table.tlm"
start_on_wayland typloom-seat "$work/table.tlm"
logged 'set_title\("table.tlm - Typloom"\)' || fail "no window titled after the file"

# The About box comes at every start, over the window (the kiosk shell shows every window
# whole), and takes the keyboard; a typed key closes it. It closes by itself after a while, so
# it may be gone already.
logged 'set_title\("About Typloom"\)' || fail "no About box"
about=$(toplevel "About Typloom")
about_surface=$(wl_surface_of "$(xdg_surface_of "$about")")
if ! grep -q "$about\.destroy()" "$work/out.txt"; then
    logged "wl_keyboard@[0-9]+\.enter\([0-9]+, $about_surface,|$about\.destroy\(\)" ||
        fail "the About box never had the keyboard"
    grep -q "$about\.destroy()" "$work/out.txt" || keys a
fi
logged "$about\.destroy\(\)" || fail "a key did not close the About box"
surface=$(wl_surface_of "$(xdg_surface_of "$(toplevel "table.tlm - Typloom")")")

# Painted: the rulers' colour fills a strip of the compositor's screen.
rulers_shown() { [ "$(pixels_of 192,255,255)" -gt 2000 ]; }
eventually rulers_shown || fail "the window was not painted on the compositor's screen"

# A spreadsheet range, put on the clipboard by another Wayland client.
printf 'Name\tAge\nAl\t7\n' | wl-copy --type text/plain || fail "wl-copy failed"
offers_range() { [ "$(wl-paste --no-newline 2>/dev/null)" = "$(printf 'Name\tAge\nAl\t7')" ]; }
eventually offers_range || fail "wl-copy offers something else"
cp "$work/table.tlm" "$work/before"
focus_window
keys ctrl+v Return ctrl+s
changed() { ! cmp -s "$work/table.tlm" "$work/before"; }
eventually changed || fail "the paste was not saved"
{
    printf '%-24s\r\n' '+-------+------+' '| Name  | Age  |' '+-------+------+' \
        '|  Al   |  7   |' '+-------+------+'
    blank 1
} >"$work/expected.tlm"
cmp -s "$work/table.tlm" "$work/expected.tlm" ||
    { cat -A "$work/table.tlm"; fail "the pasted range was saved otherwise"; }

# Our own copy, for other programs: the text and the private page.
keys ctrl+a ctrl+c
types=""
offers_copy() {
    types=$(wl-paste --list-types 2>/dev/null)
    grep -qx 'application/x-typloom-page' <<<"$types" && grep -qx 'text/plain' <<<"$types"
}
eventually offers_copy || fail "the copy is not offered as text and page: $types"
wl-paste --type text/plain >"$work/copied.txt"
grep -q '^| Name  | Age  |$' "$work/copied.txt" || { cat -A "$work/copied.txt"; fail "the text copy lacks the table"; }
wl-paste --type application/x-typloom-page >"$work/page.bin"
[ "$(head -c 4 "$work/page.bin" | od -An -tu2 | tr -s ' ')" = " 24 6" ] ||
    fail "private page of another size: $(head -c 4 "$work/page.bin" | od -An -tu2)"

# Put down and saved again (the same bytes, in a new file put in the name's place), then
# File > Exit once its menu is up: the program ends with 0.
focus_window
inode=$(stat -c %i "$work/table.tlm")
keys Return ctrl+s
replaced "$work/table.tlm" "$inode" || fail "the second save did not happen"
popups=$(grep -Ec 'get_popup\(' "$work/out.txt")
keys alt+f
eventually more_logged 'get_popup\(' "$popups" || fail "Alt+F opened no menu"
keys x
ended_with_zero
stop_weston
echo "ok"
