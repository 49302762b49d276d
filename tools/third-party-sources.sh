#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Unpacks the sources of the libraries the cross builds compile (SDL2, AdPlug,
# libbinio, zlib) from Debian's own source packages, of the versions the Linux
# build links, into a cache folder that every later build reuses (offline once
# filled). Prints one line per package: "<name> <unpacked folder>".
#
# Usage: tools/third-party-sources.sh [sdl2] [adplug] [binio] [zlib]
#   (no argument: all four)
# The cache is $VANTORIX_THIRD_PARTY, or ~/.cache/vantorix/third-party.
#
# apt-get source needs a deb-src entry. When none is configured this script
# adds /etc/apt/sources.list.d/vantorix-deb-src.sources, a copy of the
# archive's deb entries with "Types: deb-src", and runs apt-get update; it says
# so when it does. Nothing else on the system changes.
set -euo pipefail

cache="${VANTORIX_THIRD_PARTY:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorix/third-party}"
wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=(sdl2 adplug binio zlib)

# Our name -> the binary package whose version the Linux build links.
binary_of() {
  case "$1" in
    sdl2) echo libsdl2-dev ;;
    adplug) echo libadplug-dev ;;
    binio) echo libbinio-dev ;;
    zlib) echo zlib1g-dev ;;
    *) echo "third-party-sources: unknown library '$1' (sdl2, adplug, binio, zlib)" >&2; exit 2 ;;
  esac
}

# "source-package version" of the installed binary package, or of the
# archive's candidate when it is not installed.
source_of() {
  local bin="$1" line
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$bin" 2>/dev/null | head -n1 || true)
  if [ -z "$line" ]; then
    local ver src
    ver=$(apt-cache policy "$bin" | awk '/Candidate:/ {print $2}')
    src=$(apt-cache show "$bin=$ver" | awk -F': ' '/^Source:/ {print $2; exit}' | cut -d' ' -f1)
    [ -n "$src" ] || src="$bin"
    line="$src $ver"
  fi
  echo "$line"
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

ensure_deb_src() {
  have_deb_src && return 0
  local list=/etc/apt/sources.list.d/vantorix-deb-src.sources
  echo "third-party-sources: no deb-src entry; adding $list (the archive's deb entries as deb-src) and running apt-get update" >&2
  local tmp
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
  else
    awk '/^deb / {sub(/^deb /, "deb-src "); print}' /etc/apt/sources.list >"${tmp}"
    list=/etc/apt/sources.list.d/vantorix-deb-src.list
  fi
  $sudo install -m 644 "$tmp" "$list"
  rm -f "$tmp"
  $sudo apt-get update -qq
}

mkdir -p "$cache/sources"
for name in "${wanted[@]}"; do
  bin=$(binary_of "$name")
  read -r src ver < <(source_of "$bin")
  # The folder name keeps the Debian version: another version is another folder.
  dest="$cache/sources/${src}_${ver//:/_}"
  if [ ! -f "$dest/.complete" ]; then
    ensure_deb_src
    command -v dpkg-source >/dev/null || { echo "third-party-sources: dpkg-source missing (install dpkg-dev)" >&2; exit 1; }
    work=$(mktemp -d "$cache/sources/.fetch.XXXXXX")
    # As root the download runs as root: apt's sandbox user cannot enter a
    # cache below /root, and would only say so.
    sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
    (cd "$work" && apt-get source -qq "${sandbox[@]}" --only-source "$src=$ver" >/dev/null)
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$unpacked" ] || { echo "third-party-sources: apt-get source $src=$ver unpacked nothing" >&2; exit 1; }
    rm -rf "$dest"
    mv "$unpacked" "$dest"
    touch "$dest/.complete"
    rm -rf "$work"
  fi
  echo "$name $dest"
done
