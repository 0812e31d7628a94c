#!/usr/bin/env bash
# The real program in a virtual X server with the real clipboard: xclip offers what other
# programs put there (a spreadsheet range as text/plain with tabs, image/png, image/svg+xml),
# the program pastes it, puts it down and saves, and the file is compared; then Select All and
# Copy, and xclip reads back what the program offered, which pastes back exactly.
#   clipboard.sh <path of typloom>
set -u
program=$1
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x xclip -- "$@"

# The file type is recorded already, so the program asks nothing at its start.
record_association "$program" "$work/data"

# A drawing of `rows` blank rows of 24 columns, CR LF ended.
blank() {
    local rows=$1 line
    line=$(printf '%24s' '')
    for _ in $(seq 1 "$rows"); do printf '%s\r\n' "$line"; done
}

# Starts the program on a file, waits for its window, closes the About box that comes at every
# start (in a slow build it comes late and would take the keys meant for the window) and gives
# the window the keyboard.
open_window() {
    local file=$1
    start "$file"
    window=$(window_named "^$(basename "$file") - Typloom\$") || fail "no window for $file"
    window_ready "$window" || fail "no About box over $file"
}

# The program takes the keys in the order they are typed, and each is done (a paste has read
# the clipboard) before it takes the next: they need no pause between them.
keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
    done
}

differs() { ! cmp -s "$1" "$2"; }

# Waits for `file` to differ from `before` (what it held when opened).
saved() { eventually differs "$1" "$2"; }

offers() { xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx "$1"; }

# Waits for the clipboard's owner to offer `type`.
offered() { eventually offers "$1"; }

# What the clipboard's owner offers, on one line.
targets() { xclip -selection clipboard -o -t TARGETS 2>/dev/null | tr '\n' ' '; }

# Pastes what xclip offers under `type` from `source`, puts it down and saves.
paste_and_save() {
    local type=$1 source=$2 file=$3
    blank 6 >"$file"
    cp "$file" "$work/before"
    open_window "$file"
    xclip -selection clipboard -t "$type" -i "$source"
    offered "$type" || fail "xclip offers no $type"
    keys ctrl+v Return ctrl+s
    saved "$file" "$work/before" || fail "$type: nothing was saved"
    stop
}

# A spreadsheet range: cells split by tabs, rows ended by line feeds.
printf 'Name\tAge\nAl\t7\n' >"$work/range.txt"
paste_and_save text/plain "$work/range.txt" "$work/table.tlm"
{
    printf '%-24s\r\n' '+-------+------+' '| Name  | Age  |' '+-------+------+' \
        '|  Al   |  7   |' '+-------+------+'
    blank 1
} >"$work/table-expected.tlm"
cmp -s "$work/table.tlm" "$work/table-expected.tlm" ||
    { cat -A "$work/table.tlm"; fail "the pasted range was saved otherwise"; }

# A picture: its left half black, its right half white. Darkness picks the characters, so the
# check is their pattern: dark cells on the left, blanks on the right, all dark ones alike.
check_halves() {
    local file=$1 what=$2
    local first
    first=$(head -n 1 "$file" | tr -d '\r')
    [ "${first:4:20}" = "$(printf '%20s' '')" ] || { cat -A "$file"; fail "$what: white half not blank"; }
    case "${first:0:4}" in
    "${first:0:1}${first:0:1}${first:0:1}${first:0:1}") ;;
    *) cat -A "$file"; fail "$what: black half not one character" ;;
    esac
    [ "${first:0:1}" != " " ] || { cat -A "$file"; fail "$what: black half blank"; }
}

# A PNG as a browser's copy of an image offers it.
python3 - "$work/halves.png" <<'EOF'
import struct, sys, zlib
rows = [b'\x00' + bytes([0] * 12 + [255] * 12) for _ in range(4)]
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 8, 4, 8, 2, 0, 0, 0)) +
       chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b''))
open(sys.argv[1], 'wb').write(png)
EOF
paste_and_save image/png "$work/halves.png" "$work/png.tlm"
check_halves "$work/png.tlm" "image/png"

cat >"$work/halves.svg" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4">
  <rect x="0" y="0" width="8" height="4" fill="white"/>
  <rect x="0" y="0" width="4" height="4" fill="black"/>
</svg>
EOF
paste_and_save image/svg+xml "$work/halves.svg" "$work/svg.tlm"
check_halves "$work/svg.tlm" "image/svg+xml"

# Our own copy: text and the private page; pasted back, the drawing comes back whole.
{
    printf '%-24s\r\n' 'one  two' '  three'
    blank 4
} >"$work/own.tlm"
cp "$work/own.tlm" "$work/own-expected.tlm"
open_window "$work/own.tlm"
# Saving gives back the same bytes, so the save shows as a new file in the name's place.
inode=$(stat -c %i "$work/own.tlm")
keys ctrl+a ctrl+c
offered application/x-typloom-page || fail "no private page offered: $(targets)"
offered text/plain || fail "no text offered: $(targets)"
xclip -selection clipboard -o -t application/x-typloom-page >"$work/page.bin"
[ "$(head -c 4 "$work/page.bin" | od -An -tu2 | tr -s ' ')" = " 24 6" ] ||
    fail "private page of another size: $(head -c 4 "$work/page.bin" | od -An -tu2)"
xclip -selection clipboard -o -t text/plain >"$work/copied.txt"
grep -q '^one  two$' "$work/copied.txt" || { cat -A "$work/copied.txt"; fail "text copy lacks the drawing"; }
# Delete clears the drawing; the paste brings it back.
keys Delete ctrl+v Return ctrl+s
replaced "$work/own.tlm" "$inode" || fail "our own copy: nothing was saved"
stop
cmp -s "$work/own.tlm" "$work/own-expected.tlm" ||
    { cat -A "$work/own.tlm"; fail "our own copy did not paste back exactly"; }
echo "ok"
