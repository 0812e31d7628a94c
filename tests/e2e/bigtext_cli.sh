#!/usr/bin/env bash
# typloom --bigtext and --bigtext-file as a script uses them: the characters on standard
# output, usage errors with status 2, a missing face refused, and hostile input (a megabyte of
# text, bytes beyond ASCII) drawn without trouble. Only the fonts install-deps.sh installs.
#   bigtext_cli.sh <path of typloom>
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The editor's preferences are the defaults: none stored.
export XDG_CONFIG_HOME=$work/config HOME=$work
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

run() { # output file, arguments...
    local out=$1
    shift
    "$program" "$@" >"$out" 2>"$work/err"
}

# Every character of the file is one of the given ones (and the line ends).
only() { # file, characters
    ! tr -d "$2\n" <"$1" | grep -q .
}
count() { # file, character
    tr -cd "$2" <"$1" | wc -c
}
# One past the rightmost column holding a character.
inked_width() {
    awk '{ sub(/ +$/, ""); if (length($0) > w) w = length($0) } END { print w + 0 }' "$1"
}

run "$work/h" --bigtext H --font Arial --size 24 || fail "--bigtext H: status $?"
only "$work/h" ' H' || fail "an H is not made of H cells"
[ "$(count "$work/h" H)" -gt 40 ] || fail "too few H cells: $(count "$work/h" H)"
[ "$(awk '{ print length($0) }' "$work/h" | sort -u)" = 74 ] || fail "lines are not 74 wide"

run "$work/hash" --bigtext Hi --character '#' --columns 30 || fail "--character: status $?"
only "$work/hash" ' #' || fail "manual mode uses other characters"
[ "$(awk '{ print length($0) }' "$work/hash" | sort -u)" = 30 ] || fail "--columns 30 ignored"

run "$work/regular" --bigtext mmmm --size 24 || fail "regular: status $?"
run "$work/bold" --bigtext mmmm --size 24 --bold || fail "--bold: status $?"
[ "$(inked_width "$work/bold")" -gt "$(inked_width "$work/regular")" ] ||
    fail "bold is not wider than regular"
run "$work/italic" --bigtext mmmm --size 24 --italic || fail "--italic: status $?"
cmp -s "$work/italic" "$work/regular" && fail "italic draws the regular shapes"

run "$work/right" --bigtext H --justify right --columns 40 || fail "--justify right: status $?"
[ "$(inked_width "$work/right")" -ge 38 ] || fail "right-justified text does not reach the right"
run "$work/centre" --bigtext H --justify centre --columns 40 || fail "--justify centre: $?"
[ "$(inked_width "$work/centre")" -lt 38 ] && [ "$(inked_width "$work/centre")" -gt 20 ] ||
    fail "centred text is not in the middle"

# Lines break at the width, and each paragraph of a file starts a new line.
printf 'one two\nthree\n' >"$work/text"
run "$work/file" --bigtext-file "$work/text" --columns 200 || fail "--bigtext-file: status $?"
run "$work/one" --bigtext "one two" --columns 200 || fail "one line: status $?"
[ "$(wc -l <"$work/file")" -eq $((2 * $(wc -l <"$work/one"))) ] ||
    fail "two paragraphs are not two lines high"
printf 'one two\nthree\n' | "$program" --bigtext-file - --columns 200 >"$work/stdin" ||
    fail "standard input: status $?"
cmp -s "$work/stdin" "$work/file" || fail "standard input draws differently"

# Usage errors.
for bad in "--size 3" "--size 128" "--size x" "--columns 0" "--columns 501" \
    "--justify full" "--character ab" "--font"; do
    # shellcheck disable=SC2086
    "$program" --bigtext H $bad >/dev/null 2>"$work/err"
    [ $? -eq 2 ] || fail "$bad is not a usage error"
    grep -q '^typloom: ' "$work/err" || fail "$bad: no message"
done

# A face that is not installed is refused by name, with status 1 and nothing drawn; names the
# system's font matching stands a face in for (Arial above, any case) are drawn.
run "$work/none" --bigtext H --font "No Such Face Anywhere"
[ $? -eq 1 ] || fail "missing face: not status 1"
[ -s "$work/none" ] && fail "missing face: something was drawn"
grep -q '^typloom: the font "No Such Face Anywhere" is not installed' "$work/err" ||
    fail "missing face: $(cat "$work/err")"
for face in arial "Liberation Sans" sans-serif monospace; do
    run "$work/face" --bigtext H --font "$face" || fail "--font $face: status $?"
    [ "$(count "$work/face" H)" -gt 20 ] || fail "--font $face draws nothing"
done

# Beyond ASCII: the letter's own shape, made of its folded character.
run "$work/e" --bigtext 'é' --size 24 || fail "é: status $?"
only "$work/e" ' e' || fail "é is not made of e cells"
[ "$(count "$work/e" e)" -gt 20 ] || fail "é draws too little"
head -c 300 /dev/urandom >"$work/noise"
run "$work/noise.out" --bigtext-file "$work/noise" || fail "random bytes: status $?"

# A megabyte of text: more rows than one page holds, drawn in pieces, in good time.
yes "lorem ipsum dolor sit amet" | head -c 1048576 >"$work/mega"
start=$(date +%s)
timeout 120 "$program" --bigtext-file "$work/mega" --size 4 --columns 500 >"$work/mega.out" ||
    fail "a megabyte: status $?"
[ "$(wc -l <"$work/mega.out")" -gt 32767 ] || fail "a megabyte stops at one page"
echo "a megabyte took $(($(date +%s) - start)) s"

# The empty text is one empty line of the font's height.
run "$work/empty" --bigtext "" --columns 10 || fail "empty: status $?"
[ "$(wc -l <"$work/empty")" -gt 4 ] && only "$work/empty" ' ' || fail "empty text"

[ $failures -eq 0 ] && echo "bigtext command line: all passed"
exit $((failures > 0))
