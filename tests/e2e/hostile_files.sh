#!/usr/bin/env bash
# Hostile files given to the real program in a virtual X server. Each either opens whole, or is
# refused at once with a message box while the program goes on with an untitled page; nothing
# named is changed. Then saving: an LF file keeps its line ends, a file removed while open is
# written again, one changed by another program is not replaced without asking, and a disk
# whose sync fails (the fault shim) keeps the old file. Last, a settings file that is a named
# pipe or a link to a device: one warning, and the node is left as it was.
#   hostile_files.sh <path of typloom> <path of the fault shim>
set -u
program=$1
shim=$2
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x cmp -- "$@"

# The file type is recorded already, so the program asks nothing at its start.
record_association "$program" "$work/data"

# Enter on the message box titled after the program.
dismiss() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key --clearmodifiers Return
}

# Closes the About box that comes at every start, then Ctrl+S on the window whose id is $1.
# What the save did is waited for by the caller: the file's new bytes, or a message.
save() {
    window_ready "$1" || fail "no About box over the window"
    xdotool key --clearmodifiers ctrl+s
}

# The program is started with the file; a message must come at once, then an untitled page.
refused() {
    local what=$1 path=$2 box
    start "$path"
    box=$(window_named "^Typloom\$") || fail "$what: no message box"
    shown "^Untitled - Typloom\$" >/dev/null && fail "$what: the page came before the message"
    dismiss "$box"
    window_named "^Untitled - Typloom\$" >/dev/null || fail "$what: no untitled page after the message"
    stop
    echo "ok: $what refused with a message"
}

opened() {
    local what=$1 path=$2 title=$3
    start "$path"
    window_named "^$title\$" 100 >/dev/null || fail "$what: no window titled '$title'"
    shown "^Typloom\$" >/dev/null && fail "$what: a message box came with it"
    stop
    echo "ok: $what opened"
}

# Files that are refused.
mkfifo "$work/pipe"
refused "a named pipe" "$work/pipe"
[ -p "$work/pipe" ] || fail "the named pipe is gone"
refused "a device" /dev/null
[ -c /dev/null ] || fail "/dev/null is no longer a device"
mkdir "$work/folder.txt"
refused "a folder" "$work/folder.txt"
head -c $((10 << 20)) /dev/zero | tr '\0' 'w' >"$work/line.txt"
refused "a 10 MB line (too many rows at 74 columns)" "$work/line.txt"
yes 'lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod' |
    head -c $((100 << 20)) >"$work/big.txt"
refused "a 100 MB text file (too many rows)" "$work/big.txt"
cmp -s <(yes 'lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod' |
    head -c $((100 << 20))) "$work/big.txt" || fail "the 100 MB file changed"
refused "a name that is not UTF-8" "$work/caf$(printf '\351').txt"

# Files that open whole.
head -c 100000 /dev/urandom >"$work/binary.bin"
opened "binary data" "$work/binary.bin" "binary.bin - Typloom"
# 100 MB that fits: 16000 lines whose long runs of spaces fold into their row's end.
yes "row$(printf '%6540s' '')end"$'\r' | head -n 16000 >"$work/wide.TLM"
opened "a 100 MB file that fits" "$work/wide.TLM" "wide.TLM - Typloom"
printf 'x\r\n' >"$work/two"$'\n'"lines.txt"
start "$work/two"$'\n'"lines.txt"
window_named "^two.lines.txt - Typloom\$" >/dev/null || fail "a name with a line break did not open"
stop
echo "ok: a name with a line break opened"

# A file with lone line feeds is saved with them again.
printf 'ab\ncd\n' >"$work/unix.txt"
inode=$(stat -c %i "$work/unix.txt")
start "$work/unix.txt"
window=$(window_named "^unix.txt - Typloom\$") || fail "the LF file did not open"
save "$window"
replaced "$work/unix.txt" "$inode" || fail "the LF file was not saved"
stop
[ "$(od -An -c "$work/unix.txt" | tr -s ' ')" = " a b \n c d \n" ] ||
    fail "the LF file was saved as $(od -An -c "$work/unix.txt")"
echo "ok: an LF file keeps its line ends"

# A file removed while it is open is written again.
printf 'keep me\r\n' >"$work/gone.txt"
start "$work/gone.txt"
window=$(window_named "^gone.txt - Typloom\$") || fail "gone.txt did not open"
rm "$work/gone.txt"
printf 'keep me\r\n' >"$work/gone-saved.txt"
save "$window"
eventually holds "$work/gone.txt" "$work/gone-saved.txt" ||
    fail "the removed file was not written again: $(od -An -c "$work/gone.txt" 2>&1)"
stop
echo "ok: a file removed while open is saved again"

# A file another program wrote while it was open: saving asks, and No keeps that program's text.
printf 'mine\r\n' >"$work/shared.txt"
start "$work/shared.txt"
window=$(window_named "^shared.txt - Typloom\$") || fail "shared.txt did not open"
# Another size as well as another time: the change shows whatever the clock's grain.
printf 'theirs\r\n' >"$work/shared.txt"
save "$window"
box=$(window_named "^Typloom\$") || fail "saving over a changed file did not ask"
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key --clearmodifiers Escape
# The answer is taken as the question closes; nothing is written after it.
eventually hidden "$box" || fail "Escape did not close the question"
stop
[ "$(cat "$work/shared.txt")" = "$(printf 'theirs\r')" ] || fail "the other program's text was replaced"
echo "ok: a file changed while open is not replaced without asking"

# A failing disk sync: the message comes, the old file stays and nothing is left beside it.
mkdir "$work/disk"
printf 'old\r\n' >"$work/disk/art.txt"
LD_PRELOAD=$shim TYPLOOM_FAULT=sync=5 TYPLOOM_FAULT_PATH=$work/disk \
    ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 start "$work/disk/art.txt"
window=$(window_named "^art.txt - Typloom\$") || fail "art.txt did not open under the shim"
save "$window"
window_named "^Typloom\$" >/dev/null || fail "a failed sync showed no message"
stop
[ "$(cat "$work/disk/art.txt")" = "$(printf 'old\r')" ] || fail "the failed save changed the file"
[ "$(ls -A "$work/disk")" = "art.txt" ] || fail "left in the folder: $(ls -A "$work/disk")"
echo "ok: a failed sync keeps the old file"

# The settings file a named pipe, then a link to a device node made here: the program starts
# after one warning with its defaults, leaves through File > Exit without another, and the node
# is what it was.
settings=$XDG_CONFIG_HOME/Orvane/Typloom.conf
mkdir -p "$(dirname "$settings")"
settings_refused() {
    local what=$1 box window
    start
    box=$(window_named "^Typloom\$") || fail "settings file $what: no warning"
    dismiss "$box"
    window=$(window_named "^Untitled - Typloom\$") || fail "settings file $what: no window"
    window_ready "$window" || fail "settings file $what: no About box over the window"
    exit_program "$window"
    echo "ok: a settings file that is $what is left alone after one warning"
}
rm -f "$settings"
mkfifo "$settings"
settings_refused "a named pipe"
[ -p "$settings" ] || fail "the settings pipe is gone"
rm -f "$settings"
if mknod "$work/zero" c 1 5 2>/dev/null; then
    ln -s "$work/zero" "$settings"
    settings_refused "a link to a device"
    [ -c "$work/zero" ] || fail "the device node is now $(stat -c %F "$work/zero")"
    rm -f "$settings" "$work/zero"
else
    echo "skipped: making a device node needs root"
fi
