# Sourced by the end-to-end scripts that run the real program in a virtual X server.

# Run first with the script's arguments: outside the server, checks for the tools named, makes a
# work folder (removed at the end) and runs the script again inside a virtual X server, with
# --inside after its arguments, then exits with its status (77: a tool is missing). Inside, it
# returns with $work set and the program's configuration and state kept in $work.
#   in_virtual_x <tool>... -- "$@"
in_virtual_x() {
    local tools=() tool status
    while [ "$1" != -- ]; do
        tools+=("$1")
        shift
    done
    shift
    if [ "${!#}" = --inside ]; then
        # A server that did not come up is tried again on another number.
        xwininfo -root >/dev/null 2>&1 || exit 75
        work=$E2E_WORK
        export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
        unset QT_QPA_PLATFORM
        mkdir -p "$XDG_CONFIG_HOME"
        pid=""
        return 0
    fi
    for tool in xvfb-run xdotool xwininfo "${tools[@]}"; do
        command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export E2E_WORK=$work
    # A display number of its own: other tests start virtual servers at the same time. No reset
    # when the last client goes: the program is started again right after it ended.
    for _ in 1 2 3; do
        xvfb-run -a -n $((200 + RANDOM % 700)) -s "-screen 0 1280x1024x24 -noreset" "$0" "$@" --inside
        status=$?
        [ "$status" -eq 75 ] || exit "$status"
    done
    echo "no virtual X server"
    exit 1
}

# Ends the script with a failure: kills the program started last, shows its output and calls
# on_failure if the script defines it.
fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    [ -f "$work/out.txt" ] && cat "$work/out.txt"
    declare -F on_failure >/dev/null && on_failure
    exit 1
}

# Starts the program with the arguments given, its output in $work/out.txt, its id in $pid.
start() {
    "$program" "$@" >"$work/out.txt" 2>&1 &
    pid=$!
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}

# Waits up to `tries` fifths of a second (100 unless given) for a shown window whose title
# matches the pattern $1; prints its id. Fails at once if the program ended. (Qt also makes an
# unmapped helper window titled after the program.)
window_named() {
    local id tries=${2:-100}
    for _ in $(seq 1 "$tries"); do
        for id in $(xdotool search --name "$1" 2>/dev/null); do
            if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# Waits up to ten seconds for the program to end, and fails unless it ended with 0.
ended_with_zero() {
    local status=""
    for _ in $(seq 1 50); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.2
    done
    [ -n "$status" ] || fail "still running after File > Exit"
    [ "$status" -eq 0 ] || fail "exit status $status"
    pid=""
}

# Leaves through File > Exit (Alt+F, X) on the window whose id is $1; it must end with 0.
exit_program() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key --clearmodifiers x
    ended_with_zero
}

# Gives the program a data folder of its own in which its file-type association is already
# recorded, as it is on a desktop after its first start, so no question comes between the
# script and the window. Needs XDG_CONFIG_HOME set.
#   record_association <path of typloom> <folder for XDG_DATA_HOME>
record_association() {
    local window source data exec
    window=$(readlink -f "$(dirname "$1")/typloom-window")
    source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    data=$2
    export XDG_DATA_HOME=$data
    mkdir -p "$data/mime/packages" "$data/applications" "$XDG_CONFIG_HOME" \
        "$data/icons/hicolor/scalable/apps" "$data/icons/hicolor/scalable/mimetypes"
    cp "$source/data/typloom-mime.xml" "$data/mime/packages/typloom.xml"
    update-mime-database "$data/mime" >/dev/null 2>&1
    cp "$source/src/app/resources/icons/typloom.svg" "$data/icons/hicolor/scalable/apps/typloom.svg"
    cp "$source/src/app/resources/icons/typloom.svg" \
        "$data/icons/hicolor/scalable/mimetypes/application-x-typloom.svg"
    # Quoted as the program quotes it: \ " ` $ escaped, % doubled, then every \ doubled again.
    exec=$(printf '%s' "$window" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')
    printf '[Desktop Entry]\nType=Application\nName=Typloom\nExec="%s" %%f\nIcon=typloom\nTerminal=false\nMimeType=application/x-typloom;\n' \
        "$exec" >"$data/applications/typloom.desktop"
    printf '[Default Applications]\napplication/x-typloom=typloom.desktop\n' \
        >"$XDG_CONFIG_HOME/mimeapps.list"
}

# The About box comes at every start, once the window is painted, and takes the keyboard: waits
# for it, closes it with a typed key as a user would, and gives the keyboard back to the window
# whose id is $1.
close_about_box() {
    local about=""
    for _ in $(seq 1 50); do
        for id in $(xdotool search --name '^About Typloom$' 2>/dev/null); do
            xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { about=$id; break; }
        done
        [ -n "$about" ] && break
        sleep 0.1
    done
    [ -n "$about" ] || return 1
    xdotool windowfocus --sync "$about" 2>/dev/null
    xdotool key --clearmodifiers a
    for _ in $(seq 1 50); do
        xwininfo -id "$about" 2>/dev/null | grep -q IsViewable || break
        sleep 0.1
    done
    xdotool windowfocus --sync "$1" 2>/dev/null
    ! xwininfo -id "$about" 2>/dev/null | grep -q IsViewable
}

# Closes the About box over the window whose id is $1 (see close_about_box), then gives the
# window the keyboard with the pointer over its page.
window_ready() {
    close_about_box "$1" || return 1
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 200 200
    sleep 0.3
}
