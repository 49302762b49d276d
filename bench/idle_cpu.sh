#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What a waiting screen costs: runs the game binary's busy-poll wait loop
# (--bench-idle: key test, mouse status and clock in a tight loop, as every
# waiting screen of the game does) in the SDL2 backend under a virtual X
# server and reports the CPU time it took. Target: at most 1 % of one core.
#
#   bench/idle_cpu.sh [BINARY] [SECONDS]
#
# BINARY defaults to build/game/vantorix (built with cmake if missing).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/game/vantorix}"
seconds="${2:-20}"
target_percent="1.0"

if [[ ! -x "$binary" ]]; then
  echo "building $binary" >&2
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" --target vantorix -j2 >/dev/null
fi

if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null || [[ ! -x /usr/bin/time ]]; then
  echo "installing xvfb, xauth and time" >&2
  sudo=""
  [[ "$(id -u)" -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq >/dev/null && $sudo apt-get install -y -qq xvfb xauth time >/dev/null
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The loop measures its own CPU time (start-up of the window excluded);
# /usr/bin/time's figure for the whole process is shown beside it.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/time -f "whole process: %U s user, %S s system, %e s wall" \
  "$binary" --bench-idle="$seconds" >"$log" 2>&1 || { cat "$log"; exit 1; }
cat "$log"

percent="$(sed -n 's/.*= \([0-9.]*\) % of one core.*/\1/p' "$log")"
if [[ -z "$percent" ]]; then
  echo "no measurement in the output" >&2
  exit 1
fi
if awk -v p="$percent" -v t="$target_percent" 'BEGIN { exit !(p <= t) }'; then
  echo "OK: idle wait costs $percent % of one core (target <= $target_percent %)"
else
  echo "TOO HIGH: idle wait costs $percent % of one core (target <= $target_percent %)"
  exit 1
fi
