#!/usr/bin/env bash
# Installs the Debian packages Typloom needs to build, test and run. Quiet and quick when all is there.
set -euo pipefail
packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libjpeg62-turbo-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdg-utils fonts-liberation x11-utils xdotool xclip openbox python3
    clang libclang-rt-dev clang-format
    shared-mime-info desktop-file-utils libglib2.0-bin appstream dpkg-dev file groff-base
    qt6-wayland weston wl-clipboard x11-apps
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
