#!/usr/bin/env bash
# typloom --picture converts a colour JPEG or an RGB PNG itself, without the window program, once
# the display font's darkness is cached; everything else is handed to the window program. Both
# must print the same bytes, and a damaged or stale cache must be handed over, never trusted.
#   quick_picture.sh <typloom> <typloom-window> <make_pictures>
#
# Copies of the two programs sit side by side in a scratch folder. Taking the execute bit off
# the window program's copy shows which path ran: the launcher's own path still works, a
# handing over fails with "cannot start". (Its modification time, part of the cache's key,
# stays as it is.)
set -u
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/pictures"
cp -p "$1" "$work/bin/typloom"
cp -p "$2" "$work/bin/typloom-window"
typloom=$work/bin/typloom
window=$work/bin/typloom-window
pictures=$work/pictures
cache=$work/cache/typloom/darkness
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
QT_QPA_PLATFORM=offscreen "$3" "$pictures" 2>/dev/null || {
    echo "FAIL: cannot make the pictures"
    exit 1
}
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run OUT [ARGS...]: typloom's standard output into OUT, standard error into OUT.err; the
# exit status as the function's.
run() {
    local out=$1
    shift
    (cd "$pictures" && timeout 60 "$typloom" "$@") >"$out" 2>"$out.err" </dev/null
}

# by_window OUT ARGS...: run with the window program there; must succeed quietly.
by_window() {
    local out=$1
    chmod a+x "$window"
    run "$@"
    local status=$?
    [ $status -eq 0 ] || fail "$*: window program: exit status $status: $(cat "$out.err")"
    [ -s "$out.err" ] && fail "$*: window program wrote: $(cat "$out.err")"
}

# alone OUT ARGS...: run with the window program not startable. 0 when the launcher did it.
alone() {
    local out=$1
    chmod a-x "$window"
    run "$@"
    local status=$?
    chmod a+x "$window"
    return $status
}

# handed_over NAME ARGS...: the launcher must hand the command over, not run it.
handed_over() {
    local name=$1
    shift
    if alone "$work/alone" "$@"; then
        fail "$name: the launcher ran it itself"
    elif ! grep -q "cannot start" "$work/alone.err"; then
        fail "$name: not handed over: $(cat "$work/alone.err")"
    fi
}

# NAME | quick or handed | arguments
cases=(
    "photograph, 74 columns|quick|--picture photo.jpg --columns 74"
    "photograph, default columns|quick|--picture photo.jpg"
    "photograph, 300 x 150, free|quick|--picture photo.jpg --columns 300 --rows 150 --scaling free"
    "photograph, free, no rows|quick|--picture photo.jpg --columns 90 --scaling free"
    "photograph, proportional, CR LF|quick|--picture photo.jpg --columns 120 --scaling proportional --crlf"
    "odd size, 4:2:2|quick|--picture odd.jpg --columns 74"
    "an exact eighth, 4:4:4|quick|--picture exact.jpg --columns 80"
    "progressive|quick|--picture tall.jpg --columns 74 --scaling direct"
    "Exif orientation|quick|--picture rotated.jpg --columns 74"
    "read whole|quick|--picture small.jpg --columns 500"
    "one column|quick|--picture odd.jpg --columns 1"
    "reduced one way only|handed|--picture thin.jpg --columns 500 --rows 1"
    "grayscale JPEG|handed|--picture gray.jpg --columns 74"
    "CMYK JPEG|handed|--picture cmyk.jpg --columns 74"
    "colour PNG|quick|--picture colour.png --columns 74"
    "colour PNG, direct|quick|--picture colour.png --columns 500 --scaling direct"
    "grayscale PNG|handed|--picture gray.png --columns 74"
    "photograph, dither|quick|--picture photo.jpg --columns 74 --detail dither"
    "photograph, shapes, levels|quick|--picture photo.jpg --columns 120 --detail shapes --invert --brightness -15 --contrast 40 --gamma 1.25"
    "odd size, shapes, 300 x 150|quick|--picture odd.jpg --columns 300 --rows 150 --scaling free --detail shapes"
    "colour PNG, dither, gamma|quick|--picture colour.png --columns 74 --detail dither --gamma 0.6"
    "colour PNG, tone inverted|quick|--picture colour.png --columns 74 --invert"
)

# Each case from an empty cache: the window program prints it and fills the cache; then the
# launcher alone must print the very same bytes (or hand it over).
for entry in "${cases[@]}"; do
    IFS='|' read -r name path args <<<"$entry"
    # shellcheck disable=SC2086
    set -- $args
    rm -rf "$work/cache"
    by_window "$work/want" "$@"
    [ -f "$cache" ] || fail "$name: no darkness cache written"
    if [ "$path" = quick ]; then
        if ! alone "$work/got" "$@"; then
            fail "$name: the launcher did not run it: $(cat "$work/got.err")"
        elif ! cmp -s "$work/want" "$work/got"; then
            fail "$name: the launcher's output differs from the window program's"
        fi
        [ -s "$work/got.err" ] && fail "$name: the launcher wrote: $(cat "$work/got.err")"
    else
        handed_over "$name" "$@"
    fi
done

# A cut JPEG decodes with a warning: the window program's way, whatever it is, not ours.
handed_over "truncated JPEG" --picture cut.jpg
handed_over "standard input" --picture - --columns 74
handed_over "bad columns" --picture photo.jpg --columns 0
handed_over "unknown option" --picture photo.jpg --width 74
handed_over "unknown detail" --picture photo.jpg --detail fine
handed_over "gamma out of range" --picture photo.jpg --gamma 20
handed_over "brightness not a number" --picture photo.jpg --brightness lots
handed_over "missing file" --picture no-such.jpg

# A damaged cache is never trusted: handed over, and the window program puts a sound one back.
rm -rf "$work/cache"
by_window "$work/want" --picture photo.jpg --columns 74
cp "$cache" "$work/sound"
size=$(stat -c %s "$work/sound")
damage() { # NAME COMMAND...: the cache damaged by COMMAND
    local name=$1
    shift
    cp "$work/sound" "$cache"
    "$@"
    handed_over "cache $name" --picture photo.jpg --columns 74
    by_window "$work/again" --picture photo.jpg --columns 74
    cmp -s "$work/want" "$work/again" || fail "cache $name: the window program's output changed"
    # A folder in its place is left alone; a pipe is replaced.
    [ -d "$cache" ] && return
    alone "$work/got" --picture photo.jpg --columns 74 || fail "cache $name: not written again"
}
flip() { # OFFSET: one byte of the cache inverted
    printf "$(printf '\\%03o' $((255 - $(od -An -tu1 -j "$1" -N1 "$cache"))))" |
        dd of="$cache" bs=1 seek="$1" conv=notrunc status=none
}
damage "cut short" truncate -s $((size / 2)) "$cache"
damage "empty" truncate -s 0 "$cache"
damage "one byte longer" truncate -s $((size + 1)) "$cache"
damage "with a byte of the key changed" flip 20
damage "with a count changed" flip $((size - 100))
damage "with its checksum changed" flip $((size - 1))
damage "of another program" sh -c "head -c $size /dev/urandom >'$cache'"
damage "that is a pipe" sh -c "rm -f '$cache' && mkfifo '$cache'"
damage "that is a folder" sh -c "rm -f '$cache' && mkdir '$cache'"
rm -rf "$cache"

# A stale cache is handed over: the window program rebuilt, the font settings steered
# elsewhere.
by_window "$work/want" --picture photo.jpg --columns 74
touch -d '2001-02-03 04:05:06' "$window"
handed_over "cache of an older window program" --picture photo.jpg --columns 74
by_window "$work/want" --picture photo.jpg --columns 74
alone "$work/got" --picture photo.jpg --columns 74 || fail "cache not renewed for the new program"
QT_FONT_DPI=144 handed_over "cache of another resolution" --picture photo.jpg --columns 74
FONTCONFIG_FILE=$work/none.conf handed_over "cache of another font set-up" --picture photo.jpg --columns 74

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "quick picture: all passed"
