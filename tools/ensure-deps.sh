#!/usr/bin/env bash
# Installs the Debian packages Corvane builds and runs with, when any is missing, and
# Chromium, Node.js and npm for the browser tests of the web pages (those tests are skipped
# without Chromium, so a failure to install it is told and does not stop the build), then the
# browser tests' npm modules at the versions of tests/browser/package-lock.json.
set -euo pipefail
# The real-screen tests: an X server, a window manager, key presses and screenshots; the round
# in a terminal is tested in tmux.
screen=(xvfb openbox xdotool imagemagick x11-utils x11-xserver-utils)
# The windows speak the commentary through Qt's text-to-speech, with the flite engine (its CMake
# package needs the QML integration's headers, which qt6-speech-dev does not bring).
speech=(qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev)
# The web app's engine: emscripten compiles the engine to WebAssembly (about 800 MB installed,
# with its own clang, lld and binaryen; its system libraries come built).
packages=(qt6-base-dev qt6-qpa-plugins cmake ninja-build g++ libgtest-dev
          fonts-dejavu-core fonts-liberation2 strace tmux emscripten "${screen[@]}" "${speech[@]}" "$@")
# --radio -o speaks through espeak-ng into WAV or Ogg Vorbis; the tests decode it with sox.
packages+=(pkg-config libespeak-ng-dev espeak-ng libvorbis-dev sox)
optional=(chromium)
# Node.js and npm may come from elsewhere than Debian (with npm inside nodejs): the commands
# are what counts.
command -v node >/dev/null || optional+=(nodejs)
command -v npm >/dev/null || optional+=(npm)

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

# The browser tests' modules (puppeteer-core, axe-core), again only when the lock file is newer
# than the modules installed from it. Without them, the browser tests fail and say so.
browser="$(cd "$(dirname "$0")/../tests/browser" && pwd)"
if command -v npm >/dev/null; then
    if [ ! -f "$browser/node_modules/.package-lock.json" ] ||
       [ "$browser/package-lock.json" -nt "$browser/node_modules/.package-lock.json" ]; then
        echo "Installing the browser tests' npm modules in tests/browser"
        (cd "$browser" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
            echo "Could not install the browser tests' npm modules: the browser tests will fail"
    fi
fi
