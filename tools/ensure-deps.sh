#!/usr/bin/env bash
# Installs the Debian packages Corvane builds and runs with, when any is missing, and
# Chromium for the browser tests of the web pages (those tests are skipped without it, so a
# failure to install it is told and does not stop the build).
set -euo pipefail
# The real-screen tests: an X server, a window manager, key presses and screenshots.
screen=(xvfb openbox xdotool imagemagick x11-utils x11-xserver-utils)
packages=(qt6-base-dev qt6-qpa-plugins cmake ninja-build g++ libgtest-dev
          fonts-dejavu-core fonts-liberation2 strace "${screen[@]}" "$@")
optional=(chromium)

missing_of() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
updated=false
install() {
    if [ "$updated" = false ]; then
        $SUDO apt-get update -qq
        updated=true
    fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$@" >/dev/null
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    install "${missing[@]}"
fi
mapfile -t missing < <(missing_of "${optional[@]}")
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    install "${missing[@]}" || echo "Could not install ${missing[*]}: the browser tests will be skipped"
fi
