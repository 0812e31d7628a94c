#!/usr/bin/env bash
# The command table on the real program in a virtual X server. Send Email from its key, from the
# Email menu and from the button bar each hand the drawing to the mail program (a stand-in
# xdg-email first on PATH that writes down the address it was given); a press on the bar button
# released beside it sends nothing. Ctrl+D opens the Dimensions box, through the program's own
# command port, and Escape closes it; File > Exit ends with 0.
#   commands.sh <path of typloom>
set -u
program=$1
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x -- "$@"

record_association "$program" "$work/data"
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"$MAILS"\n' >"$work/bin/xdg-email"
chmod +x "$work/bin/xdg-email"
export MAILS=$work/mails PATH=$work/bin:$PATH
: >"$MAILS"
printf 'Hello\r\nWorld\r\n' >"$work/art.txt"

mails() { [ "$(wc -l <"$MAILS")" -eq "$1" ]; }
keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers "$@"
}

start "$work/art.txt"
window=$(window_named '^art.txt - Typloom$') || fail "no window titled 'art.txt - Typloom'"
window_ready "$window" || fail "no About box over art.txt - Typloom"

keys ctrl+e
eventually mails 1 || fail "Ctrl+E sent no mail"
grep -q 'Hello' "$MAILS" || fail "the mail does not hold the drawing: $(cat "$MAILS")"

keys alt+m
eventually menu_shown || fail "Alt+M opened no menu"
xdotool key --clearmodifiers s
eventually mails 2 || fail "Email > Send Email sent no mail"
eventually menu_gone || fail "the Email menu stayed open"

# The button is the last 32 pixels but 4 of the page's width, left of the vertical scroll bar;
# y 38 is on the bar below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
button=$((WIDTH - 36))
xdotool mousemove --window "$window" "$button" 38 click 1
eventually mails 3 || fail "the bar's Send Email button sent no mail"
xdotool mousemove --window "$window" "$button" 38 mousedown 1 \
    mousemove --window "$window" $((button - 200)) 38 mouseup 1
keys ctrl+e
eventually mails 4 || fail "Ctrl+E after the bar sent no mail"

keys ctrl+d
dimensions=$(window_named '^Document Dimensions$') || fail "Ctrl+D opened no Dimensions box"
xdotool windowfocus --sync "$dimensions" 2>/dev/null
xdotool key --clearmodifiers Escape
eventually hidden "$dimensions" || fail "Escape did not close the Dimensions box"

exit_program "$window"
# Everything the program started has written by now: a press released beside the button sent
# nothing.
mails 4 || fail "$(wc -l <"$MAILS") mails for 4 commands: a release beside the button sent one"
echo "ok"
