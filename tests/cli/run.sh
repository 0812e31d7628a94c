#!/usr/bin/env bash
# Runs the real typloom on the fixture files and compares what it prints, byte for byte, with
# the expected files; and checks that bad input and bad arguments fail cleanly.
#   run.sh <path of typloom>
set -u
typloom=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/fixtures
expected=$here/expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Fresh preferences: the defaults of a new installation. No display either: the command line
# never needs one.
export XDG_CONFIG_HOME=$work/config
# Nor the user's cache: the picture command keeps the font's darkness there.
export XDG_CACHE_HOME=$work/cache
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# output NAME EXPECTED-FILE [ARGS...]: exit status 0, nothing on standard error, and standard
# output exactly the expected file. Standard input is the file $input, else empty.
output() {
    local name=$1 want=$2
    shift 2
    (cd "$fixtures" && "$typloom" "$@") >"$work/out" 2>"$work/err" <"${input:-/dev/null}"
    local status=$?
    [ $status -eq 0 ] || fail "$name: exit status $status: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "$name: wrote to standard error: $(cat "$work/err")"
    if ! cmp -s "$work/out" "$expected/$want"; then
        fail "$name: output differs from $want"
        diff <(cat -A "$expected/$want") <(cat -A "$work/out") | head -20
    fi
}

# refused NAME STATUS PATTERN [ARGS...]: that exit status, nothing on standard output, and a
# message matching PATTERN on standard error.
refused() {
    local name=$1 want=$2 pattern=$3
    shift 3
    (cd "$fixtures" && timeout 20 "$typloom" "$@") >"$work/out" 2>"$work/err" </dev/null
    local status=$?
    [ $status -eq "$want" ] || fail "$name: exit status $status, not $want"
    [ -s "$work/out" ] && fail "$name: printed $(head -c 200 "$work/out")"
    grep -q -- "$pattern" "$work/err" || fail "$name: no '$pattern' in: $(cat "$work/err")"
}

output "table" people.txt --table people.tsv
output "table from CR LF" people.txt --table people_crlf.tsv
input=$fixtures/people.tsv output "table from standard input" people.txt --table -
output "table in 20 columns, rules none across, all down" people_20_none_all.txt \
    --table people.tsv --columns 20 --rules none,all
output "table with CR LF lines" people_crlf.txt --table people.tsv --crlf
output "wrap, full justification" prose_24_full.txt --wrap prose.txt --columns 24 --justify full
output "wrap, centred" prose_30_centre.txt --wrap prose.txt --columns 30 --justify centre
output "wrap, narrower than a step of the copy" prose_9_right.txt --wrap prose.txt --columns 9 \
    --justify right
output "wrap in 74 columns, CR LF lines" prose_74_crlf.txt --wrap prose.txt --columns 74 --crlf
output "picture, direct" frame.txt --picture frame.png --scaling direct
output "picture, free into 8 x 4" frame_8x4.txt --picture frame.png --scaling free --columns 8 --rows 4
output "vector picture" squares.txt --picture squares.svg --scaling direct
output "help" help.txt --help
output "help, short form" help.txt -h

# The end of the input ends the last line of a table, from a file as from standard input.
while IFS='|' read -r name text want; do
    printf "$text" >"$work/last.tsv"
    output "table whose last line $name, from a file" "$want" --table "$work/last.tsv"
    input=$work/last.tsv output "table whose last line $name, from standard input" "$want" --table -
done <<'CASES'
has no tab and no line break|x\ny\nz|last_line_no_tab.txt
has no tab and no line break, after CR LF lines|x\r\ny\r\nz|last_line_no_tab.txt
follows rows with tabs|a\tb\nc|last_line_after_tabs.txt
has a final line break|a\tb\nc\n|last_line_after_tabs.txt
CASES

# A picture of one colour keeps that colour's darkness: white stays blank, black is dark.
output "white picture" white.txt --picture white.png --scaling direct
output "black picture" black.txt --picture black.png --scaling direct

# said NAME: exactly one line on standard error.
said() {
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$1: not one line: $(cat "$work/err")"
}

# A picture that cannot be converted: named in one line of ours, without the decoders' own.
head -c 60 "$fixtures/frame.png" >"$work/cut.png"
: >"$work/empty.png"
while IFS='|' read -r name file shown; do
    refused "$name" 1 "^typloom: $shown: This picture cannot be converted" --picture "$file"
    said "$name"
done <<CASES
damaged picture|damaged.png|damaged.png
truncated picture|$work/cut.png|$work/cut.png
empty file|$work/empty.png|$work/empty.png
text that is no picture|people.tsv|people.tsv
CASES
input=$work/cut.png
(cd "$fixtures" && "$typloom" --picture -) >"$work/out" 2>"$work/err" <"$input"
grep -q "^typloom: standard input: This picture cannot be converted" "$work/err" ||
    fail "truncated picture from standard input: $(cat "$work/err")"
said "truncated picture from standard input"
unset input
refused "picture claiming 100000 x 100000 pixels" 1 "^typloom: huge.png: .*too large" --picture huge.png
refused "missing file" 1 "no-such-file" --table no-such-file.tsv
refused "a folder" 1 "directory" --wrap .
refused "unknown command" 2 "unknown command" --tabel people.tsv
refused "unknown option" 2 "has no option --width" --wrap prose.txt --width 10
refused "columns out of range" 2 "from 1 to 500" --wrap prose.txt --columns 0
refused "columns not a number" 2 "whole number" --picture frame.png --columns 7x
refused "bad rules" 2 "--rules takes" --table people.tsv --rules some
refused "bad scaling" 2 "direct, proportional, free" --picture frame.png --scaling wide
refused "bad detail" 2 "tone, dither, shapes" --picture frame.png --detail fine
refused "brightness out of range" 2 "--brightness" --picture frame.png --brightness 101
refused "contrast not a number" 2 "--contrast" --picture frame.png --contrast more
refused "gamma of three decimals" 2 "--gamma" --picture frame.png --gamma 1.125
refused "gamma of nothing" 2 "--gamma" --picture frame.png --gamma 0
refused "invert with a value" 2 "unexpected argument" --picture frame.png --invert yes
refused "value missing" 2 "needs a value" --table people.tsv --columns
refused "option twice" 2 "given twice" --wrap prose.txt --columns 9 --columns 9
refused "file missing" 2 "needs FILE" --picture

# 100 000 columns: refused with a message, not a hang or a huge allocation.
head -c 100000 /dev/zero | tr '\0' '\t' >"$work/wide.tsv"
refused "table of 100 000 columns" 1 "too large" --table "$work/wide.tsv"

"$typloom" --version | grep -q '^Typloom Version' || fail "--version"

# Without a display the editor is refused in one line, before the window program starts and
# when a display is named but cannot be reached (no X server answers on :9999).
window=$(dirname "$typloom")/typloom-window
none="typloom: cannot open the editor: no display (DISPLAY and WAYLAND_DISPLAY are not set)"
while IFS='|' read -r name program display platform message args; do
    # shellcheck disable=SC2086
    (cd "$fixtures" && env ${display:+DISPLAY=$display} ${platform:+QT_QPA_PLATFORM=$platform} \
        timeout 20 "$program" $args) >"$work/out" 2>"$work/err" </dev/null
    status=$?
    [ $status -eq 1 ] || fail "$name: exit status $status, not 1"
    [ -s "$work/out" ] && fail "$name: printed $(head -c 200 "$work/out")"
    [ "$(cat "$work/err")" = "$message" ] || fail "$name: said: $(cat "$work/err")"
done <<CASES
no display, no file|$typloom|||$none|
no display, a file|$typloom|||$none|prose.txt
no display, a file named like an option|$typloom|||$none|-- --x
no display, the window program itself|$window|||$none|prose.txt
a display that cannot be reached|$typloom|:9999||typloom: cannot open the editor: the display cannot be reached (DISPLAY=:9999)|prose.txt
the window program on a display that cannot be reached|$window|:9999||typloom: cannot open the editor: the display cannot be reached (DISPLAY=:9999)|
a window system that does not exist|$typloom||no-such-system|typloom: cannot open the editor: no window system could be started (QT_QPA_PLATFORM=no-such-system)|
CASES

[ $failures -eq 0 ] && echo "all command-line checks passed"
[ $failures -eq 0 ]
