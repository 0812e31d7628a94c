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
    for tool in xvfb-run xdotool xwininfo xprop "${tools[@]}"; do
        command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export E2E_WORK=$work
    # A display number of its own: other tests start virtual servers at the same time. No reset
    # when the last client goes: the program is started again right after it ended.
    # E2E_SCREEN, when the script sets it, is the screen's size and depth (1280x1024x24).
    for _ in 1 2 3; do
        xvfb-run -a -n $((200 + RANDOM % 700)) -s "-screen 0 ${E2E_SCREEN:-1280x1024x24} -noreset" \
            "$0" "$@" --inside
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
    local tries=${2:-100}
    for _ in $(seq 1 "$tries"); do
        shown "$1" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# Runs the command given until it succeeds, up to twenty seconds (`tries` tenths of a second when
# E2E_TRIES sets it); false if it never did. The bound is only there to end a hung check: under
# the load of the whole suite a step may take many times its usual time.
#   eventually <command>...
eventually() {
    local _
    for _ in $(seq 1 "${E2E_TRIES:-200}"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# True when a window whose title matches the pattern $1 is shown now; prints its id.
shown() {
    local id
    for id in $(xdotool search --name "$1" 2>/dev/null); do
        if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# True when the window whose id is $1 is not shown (any more).
hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# True when the program shows a menu now: one of its windows that the window manager does not
# frame (override-redirect), other than a tool tip. (A menu opened from the bar by a letter is
# not marked as a menu, only as a normal window.)
menu_shown() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP ||
            return 0
    done
    return 1
}
menu_gone() { ! menu_shown; }

# Whether the file $1 holds exactly the bytes of the file $2.
holds() { cmp -s "$1" "$2"; }

another_inode() { [ "$(stat -c %i "$1" 2>/dev/null)" != "$2" ]; }

# Waits for `file` to be written anew, for a save that may give back the very bytes it had:
# the program writes a new file and puts it in the name's place, so another inode is there
# than `inode`.
#   replaced <file> <inode>
replaced() { eventually another_inode "$1" "$2"; }

# Waits up to twenty seconds for the program to end, and fails unless it ended with 0.
ended_with_zero() {
    local status=""
    for _ in $(seq 1 100); do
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
    eventually menu_shown || fail "Alt+F opened no menu"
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
    # Quoted as the program quotes it: \ " ` $ escaped, % doubled, then every \ doubled again;
    # a path with % is run through env.
    exec=$(printf '%s' "$window" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')
    exec="\"$exec\""
    case $window in *%*) exec="env $exec" ;; esac
    printf '[Desktop Entry]\nType=Application\nName=Typloom\nExec=%s %%f\nIcon=typloom\nTerminal=false\nMimeType=application/x-typloom;\n' \
        "$exec" >"$data/applications/typloom.desktop"
    printf '[Default Applications]\napplication/x-typloom=typloom.desktop\n' \
        >"$XDG_CONFIG_HOME/mimeapps.list"
}

# The About box comes at every start, once the window is painted, and takes the keyboard: waits
# for it, closes it with a typed key as a user would, and gives the keyboard back to the window
# whose id is $1.
close_about_box() {
    local about
    about=$(eventually shown '^About Typloom$') || return 1
    xdotool windowfocus --sync "$about" 2>/dev/null
    xdotool key --clearmodifiers a
    eventually hidden "$about" || return 1
    xdotool windowfocus --sync "$1" 2>/dev/null
}

# Closes the About box over the window whose id is $1 (see close_about_box), then gives the
# window the keyboard with the pointer over its page. xdotool ends only once the server has
# done what it asked, and the program takes its events in the order the server sends them, so
# what is typed next comes after the focus and the pointer's move. (Not `mousemove --sync`: it
# waits for a move, and the pointer may be there already.)
window_ready() {
    close_about_box "$1" || return 1
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 200 200
}
