# Sourced by the end-to-end scripts: gives the program a data folder of its own in which its
# file-type association is already recorded, as it is on a desktop after its first start, so
# no question comes between the script and the window. Needs XDG_CONFIG_HOME set.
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
