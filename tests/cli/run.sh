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

refused "picture claiming 100000 x 100000 pixels" 1 "too large" --picture huge.png
refused "damaged picture" 1 "cannot be converted" --picture damaged.png
refused "text that is no picture" 1 "cannot be converted" --picture people.tsv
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

[ $failures -eq 0 ] && echo "all command-line checks passed"
[ $failures -eq 0 ]
