#!/usr/bin/env bash
# The manual page and the bash completion against what the real typloom says in --help: every
# command and option line of the help is a tagged paragraph of the page, written the same way,
# and no option is named in one and not the other; the completion offers each command's options
# and the words each option takes, as the help lists them. The page is also checked by groff.
#   manual.sh <path of typloom> <data folder>
set -u
typloom=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(cd "$2" && pwd)
page=$data/typloom.1
completion=$data/typloom.bash
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$typloom" --help >"$work/help" || fail "--help: status $?"

# The help's command and option lines, without their descriptions: "--wrap FILE|- [...]",
# "-h, --help".
sed -n 's/^  \(-[^ ].*\)$/\1/p' "$work/help" | sed 's/  .*//' | sort >"$work/help.lines"
[ -s "$work/help.lines" ] || fail "no command lines in --help"
# The command lines alone: those that list options in brackets or take an operand.
grep -E '^--[a-z-]+ [A-Z]' "$work/help.lines" >"$work/help.commands"

# The page's tagged paragraphs as plain text, with the section each is in.
plain() { sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\&//g'; }
awk '/^\.SH/ { section = $2 } tag { print section "\t" $0; tag = 0 } /^\.TP/ { tag = 1 }' "$page" |
    plain >"$work/page.tags"
cut -f2 "$work/page.tags" | grep '^-' | sort >"$work/page.lines"
awk -F'\t' '$1 == "COMMANDS" { print $2 }' "$work/page.tags" | sort >"$work/page.commands"

missing=$(comm -23 "$work/help.lines" "$work/page.lines")
[ -z "$missing" ] || fail "lines of --help the manual page lacks: $missing"
stale=$(comm -13 "$work/help.commands" "$work/page.commands")
[ -z "$stale" ] || fail "commands of the manual page that --help does not list: $stale"

# Every option named anywhere in one is named in the other.
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
options <"$work/help" >"$work/help.options"
plain <"$page" | options >"$work/page.options"
diff "$work/help.options" "$work/page.options" >"$work/options.diff" ||
    fail "options in --help (<) and the manual page (>) differ: $(cat "$work/options.diff")"

# groff finds nothing wrong with the page.
groff -man -ww -z "$page" 2>"$work/groff" || fail "groff: status $?"
[ -s "$work/groff" ] && fail "groff warns: $(cat "$work/groff")"

# offered WORDS...: what the completion offers for the command line WORDS (the last one being
# the word completed), one a line, sorted.
offered() {
    bash -c '
        source "$0"
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        _typloom
        printf "%s\n" "${COMPREPLY[@]}" | sort' "$completion" "$@"
}
# expect NAME WANTED WORDS...: the completion offers exactly WANTED (words one a line).
expect() {
    local name=$1 want=$2
    shift 2
    local got
    got=$(cd "$work/files" && offered "$@")
    [ "$got" = "$(printf '%s\n' "$want" | sed '/^$/d' | sort)" ] ||
        fail "completion of $name: offers [$(echo $got)], not [$(echo $want)]"
}
mkdir -p "$work/files/folder"
: >"$work/files/drawing.tlm"
: >"$work/files/photo.png"

# The first word: every command and general option of the help, and the -- of its usage.
first=$({
    cut -d' ' -f1 "$work/help.commands"
    grep -vxFf "$work/help.commands" "$work/help.lines" | tr ',' '\n' | tr -d ' '
    echo --
} | sort -u)
expect "the first word" "$first" typloom -
expect "the editor's file" "$(printf '%s\n' drawing.tlm folder photo.png)" typloom ""
expect "a file named like an option" "drawing.tlm" typloom -- d

# Each command: its operand, its options, and each option's words, read from its help line.
while read -r command operand rest; do
    case $operand in
    TEXT) want="" ;;
    *) want=photo.png ;;
    esac
    expect "$command's operand" "$want" typloom "$command" p
    options=$(grep -o -- '\[--[a-z-]*' <<<"$rest" | tr -d '[')
    expect "$command's options" "$(printf '%s\n' $options --crlf)" typloom "$command" x --
    # An option given once is not offered again.
    set -- $options
    expect "$command's options after $1" "$(printf '%s\n' ${options/$1/} --crlf)" \
        typloom "$command" x "$1" 1 --
    for option in $options; do
        words=$(grep -o -- "\[$option [a-z]*|[a-z|]*" <<<"$rest" | cut -d' ' -f2 | tr '|' '\n')
        [ -n "$words" ] && expect "$command $option" "$words" typloom "$command" x "$option" ""
    done
done <"$work/help.commands"
expect "the second rule word" "$(printf 'title,%s\n' none ends title all)" \
    typloom --table x --rules title,
expect "a value of the user's" "" typloom --wrap x --columns ""

# The installed font families after --font, spaces and all.
expect "font families" "$(fc-list : family | tr ',' '\n' | grep '^Liberation S' | sort -u)" \
    typloom --bigtext H --font "Liberation\\ S"

[ $failures -eq 0 ] && echo "manual page and completion agree with --help"
[ $failures -eq 0 ]
