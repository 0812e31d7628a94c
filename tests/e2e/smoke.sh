#!/usr/bin/env bash
# Starts the real program in a virtual X server with a file named on its command line, waits
# for its window titled after the file, answers Yes to the file-type question (against a data
# folder of its own) and checks what was recorded, closes the About box with a key, leaves
# through File > Exit (Alt+F, X, after opening and closing File once), and checks that it ended
# with 0 and saved its preferences.
#   smoke.sh <path of typloom>
set -u
program=$1
. "$(dirname "$0")/virtual_x.sh"
in_virtual_x -- "$@"

export XDG_DATA_HOME=$work/data
printf 'Hello\r\nWorld\r\n' >"$work/smoke art.txt"
title="smoke art.txt - Typloom"

# The path is given in two arguments: the program joins them with a space.
start "$work/smoke" "art.txt"
window=$(window_named "^${title}\$") || { xwininfo -root -tree; fail "no window titled '$title'"; }

# After the first frame: the question about the file type, then the About box.
question=$(window_named "^Typloom\$" 50) || { xwininfo -root -tree; fail "no file-type question"; }
xdotool windowfocus --sync "$question" 2>/dev/null
xdotool key --clearmodifiers y
entry=$XDG_DATA_HOME/applications/typloom.desktop
recorded() { grep -qs '^Exec=' "$entry" && [ -s "$XDG_CONFIG_HOME/mimeapps.list" ]; }
eventually recorded
grep -q "^Exec=\"$(readlink -f "$(dirname "$program")/typloom-window")\" %f\$" "$entry" || { cat "$entry"; fail "no desktop entry for the program"; }
grep -q '^application/x-typloom=typloom.desktop' "$XDG_CONFIG_HOME/mimeapps.list" || fail "not the default for its files"
grep -q 'application/x-typloom:\*.tlm' "$XDG_DATA_HOME/mime/globs2" || fail "the MIME database does not know *.tlm"

window_ready "$window" || fail "no About box, or a key did not close it"
# "&File" and "E&ffects" share the letter F: Alt+F must open File every time, not Effects the
# second time, so File is opened and closed once before the Alt+F, X that leaves.
xdotool key --clearmodifiers alt+f
eventually menu_shown || fail "Alt+F opened no menu"
xdotool key Escape
eventually menu_gone || fail "Escape did not close the menu"
xdotool key --clearmodifiers alt+f
eventually menu_shown || fail "Alt+F opened no menu the second time"
xdotool key --clearmodifiers x

ended_with_zero

settings=$XDG_CONFIG_HOME/Orvane/Typloom.conf
[ -f "$settings" ] || fail "no preferences file $settings"
grep -q '^Preferences=' "$settings" || fail "no Preferences key in $settings"
echo "ok"
