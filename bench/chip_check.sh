#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game's FM chip against the music library's own build of the same Nuked
# core, sample for sample: every song, and the sound toolkit calls of a Scud
# mission played headless with the player firing (its --trace), replayed at
# their moments. Prints a hash and the CPU cost of each capture; fails when
# any differs.
#
#   bench/chip_check.sh [BUILD_DIR]     (default build-bench)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build-bench}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build"/game/*.DAT "$build"/game/ORDER.FRM "$work"/
cd "$work"
printf 'wait 500\ntype n\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 500\nquit\n' >answers.txt
"$build/game/vantorix" --headless --script=answers.txt --max-ms=20000 >/dev/null 2>&1 || true
# The title, the briefings clicked through, then two shots a second for a minute.
{
  printf 'wait 6000\nkey Enter\n'
  for _ in 1 2 3 4; do printf 'wait 3000\nclick left 160 100\n'; done
  for i in $(seq 120); do printf 'wait 400\nclick left %d 60\n' $(( 40 + (i * 37) % 240 )); done
  printf 'quit\n'
} >mission.txt
"$build/game/vantorix" --headless --script=mission.txt --max-ms=180000 --audio-out=mission.wav --trace=trace.txt /2 \
  >/dev/null 2>&1 || true
grep -q ' 30 ' trace.txt || { echo "chip_check: the mission started no song (trace.txt)" >&2; exit 1; }
"$build/bench/vantorix_chip_capture" VTXM.DAT trace.txt
