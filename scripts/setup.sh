#!/usr/bin/env bash
# Installs, non-interactively and only when missing, the Debian 12 packages that the
# build, the tests and the window need.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-translations-l10n
    xvfb xauth openbox trayer xdotool xclip x11-utils
    fonts-liberation2 fonts-dejavu-core
    dpkg-dev lintian desktop-file-utils appstream groff-base
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-gi
    weston qt6-wayland wl-clipboard imagemagick
)

missing=()
for p in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
