#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The screenshots the AppStream metainfo shows: a Scud and a Combat mission
# in play, played headless by script and saved at 4:3 (1280 x 960) as Ctrl+F5
# saves them.
# Usage: in_play.sh BINARY GAME_DIR OUT_DIR
set -euo pipefail
binary=$(realpath "$1")
game=$2
out=$(realpath -m "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cp "$game"/*.DAT "$game"/ORDER.FRM "$work"/
# Settings already made: no installation questions at start.
printf '\x00\x00\x00\x00\x01\x01\x00\x01\x07\x08\x00' >"$work/VTX.SAV"

# NAME MISSION TARGETS...: the title and the briefing waited out, the
# briefing clicked away, then a shot at each target (X,Y) a second and a
# half apart, and the picture after the last.
shoot() {
  local name=$1 mission=$2
  shift 2
  {
    echo "wait 12000"
    echo "click left 160 100"
    for target in "$@"; do
      echo "wait 1500"
      echo "click left ${target%,*} ${target#*,}"
    done
    echo "wait 300"
    echo "shot $out/$name 4:3"
    echo "quit"
  } >"$work/$name.txt"
  (cd "$work" && "$binary" --headless --script="$name.txt" --max-ms=120000 "/$mission" >"$work/$name.out" 2>&1) || {
    cat "$work/$name.out" >&2
    echo "in_play.sh: the $name run failed" >&2
    exit 1
  }
  [ -s "$out/$name.png" ] || { echo "in_play.sh: no $out/$name.png" >&2; exit 1; }
}
shoot scud-mission 3 200,60 120,80 260,50 180,70
shoot combat-mission 1 150,90 200,100 120,110 240,95
echo "screenshots in $out"
