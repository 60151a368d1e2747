#!/usr/bin/env bash
# Installs the Debian packages Corvane builds and runs with, when any is missing.
set -euo pipefail
packages=(qt6-base-dev qt6-qpa-plugins cmake ninja-build g++ libgtest-dev
          fonts-dejavu-core fonts-liberation2 strace "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
