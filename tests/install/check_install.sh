#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks every file the desktop needs, with the
# desktop's own validators; then makes the Debian package and checks what it holds and needs.
#   check_install.sh <build folder>
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

share=$prefix/share
expected=(
    bin/typloom
    bin/typloom-window
    share/applications/typloom.desktop
    share/mime/packages/typloom.xml
    share/metainfo/com.orvane.typloom.metainfo.xml
    share/icons/hicolor/scalable/apps/typloom.svg
    share/icons/hicolor/scalable/mimetypes/application-x-typloom.svg
    share/man/man1/typloom.1.gz
    share/bash-completion/completions/typloom
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/typloom.png"
               "share/icons/hicolor/${size}x${size}/mimetypes/application-x-typloom.png")
done
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/typloom" ] && [ -x "$prefix/bin/typloom-window" ] || fail "the programs are not executable"

# Each PNG is the size its folder says.
for size in 16 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/typloom.png
    header=$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ')
    [ "$header" = " $size $size" ] || fail "$png is not ${size}x${size} ($header)"
done

# The manual page reads as one, and the completion completes typloom.
gzip -dc "$share/man/man1/typloom.1.gz" | grep -q '^\.TH TYPLOOM 1 ' || fail "the manual page"
bash -c 'source "$0" && complete -p typloom' "$share/bash-completion/completions/typloom" \
    >/dev/null || fail "the bash completion does not complete typloom"

desktop-file-validate "$share/applications/typloom.desktop" || fail "desktop-file-validate"
grep -q '^Exec=typloom %f$' "$share/applications/typloom.desktop" || fail "Exec"
appstreamcli validate --no-net "$share/metainfo/com.orvane.typloom.metainfo.xml" || fail "appstreamcli validate"

# Installed straight into the prefix, the type's database is built at once.
[ -s "$share/mime/application/x-typloom.xml" ] || fail "cmake --install did not build the type's database"
# With no list naming a handler, the desktop opens the type with the installed entry.
home=$work/home
mkdir -p "$home"
handler=$(env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_DIRS="$share" XDG_CONFIG_DIRS="$work/etc" XDG_CURRENT_DESKTOP=X-Generic \
    xdg-mime query default application/x-typloom)
[ "$handler" = typloom.desktop ] || fail "xdg-mime finds \"$handler\" for the type"

# The type is known once the database is built from the installed package.
update-mime-database "$share/mime" || fail "update-mime-database"
grep -q 'application/x-typloom:\*.tlm' "$share/mime/globs2" || fail "no *.tlm glob"
grep -q 'Typloom File' "$share/mime/application/x-typloom.xml" || fail "no comment"

# The package: every installed file under /usr, and what it needs to run.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/typloom_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "no .deb made"; }
contents=$(dpkg-deb -c "$deb")
for file in "${expected[@]}"; do
    grep -q "\./usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
done
# The package leaves the database to the system's triggers: it ships none of its files.
! grep -Eq '/mime/(mime\.cache|globs2?|application/)' <<<"$contents" || fail "the package holds a built type database"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6svg6 qt6-qpa-plugins qt6-wayland xdg-utils shared-mime-info; do
    grep -q "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
echo "ok"
