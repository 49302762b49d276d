#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages that building, playing and testing need;
# with the argument "fuzz" also clang and its libFuzzer and sanitizer runtimes;
# with "web" also emscripten and chromium (the browser build and its tests).
# Only what is missing is installed; sudo is used when not root.
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libadplug-dev zlib1g-dev
          libgtest-dev libgmock-dev dpkg-dev desktop-file-utils appstream
          xvfb xdotool x11-apps x11-utils openbox python3 lintian)
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)
[ "${1:-}" = web ] && packages+=(emscripten chromium python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
