#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Started from a desktop menu, the player sees no standard error: a game in a
# window that must end on an error shows the reason in a message box first,
# and ends with its own exit code once the box is closed. Played under a
# virtual X server: data files found nowhere (the game's own message, exit
# 0), and a second copy on a folder a first copy holds (exit 1).
#
#   tests/window/fatal_message_box.sh BINARY WORK_FOLDER
set -uo pipefail

binary="$(realpath "$1")"
work="$2"
gamedir="$(dirname "$binary")"

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing (package ${tool#*:}; tools/install-deps.sh installs it)"
done

rm -rf "$work"
mkdir -p "$work/empty" "$work/game" "$work/config" "$work/data"
cp "$gamedir"/*.DAT "$gamedir"/ORDER.FRM "$work/game/" || fail "no game data next to $binary"
printf '\x00\x00\x00\x00\x01\x01\x00\x01\x07\x08\x00' >"$work/game/VTX.SAV"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

# The game's windows carry its class ("vantorix"); the message box, drawn by
# the video library, carries the title alone.
windows() { xwininfo -root -tree 2>/dev/null | grep -F '"Vantorix": ("vantorix"' | awk '{print $1}'; }
boxes() { xwininfo -root -tree 2>/dev/null | grep -F '"Vantorix": ()' | awk '{print $1}'; }

# NAME FOLDER EXPECTED_CODE WORDS [OPTIONS...]: the game started there must
# show a box and wait for it; Return closes it.
expect_box() {
  local name=$1 folder=$2 expected=$3 words=$4
  shift 4
  (cd "$folder" && exec "$binary" --scale=2 "$@" >"$work/$name.out" 2>&1) &
  local game=$!
  pids+=($game)
  local box=""
  for _ in $(seq 200); do
    box=$(boxes | head -1)
    [[ -n "$box" ]] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$box" ]] || fail "$name: no message box; the game said: $(cat "$work/$name.out")"
  sleep 0.5
  kill -0 "$game" 2>/dev/null || fail "$name: the game ended without waiting for its box"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$name: the game did not end once its box was closed"
  wait "$game"
  local code=$?
  [[ $code -eq $expected ]] || fail "$name: exit code $code, not $expected: $(cat "$work/$name.out")"
  grep -q "$words" "$work/$name.out" || fail "$name: standard error lacks '$words': $(cat "$work/$name.out")"
  echo "$name: message box shown, exit code $code kept"
}

expect_box missing-data "$work/empty" 0 "VTX.DAT is in none of the folders searched" --data-dir="$work/empty"

# A first copy holds the game folder; a second one there must stop.
(cd "$work/game" && exec "$binary" --scale=1 >"$work/first.out" 2>&1) &
first=$!
pids+=($first)
for _ in $(seq 100); do [[ -n $(windows) ]] && break; sleep 0.1; done
[[ -n $(windows) ]] || fail "the first copy opened no window: $(cat "$work/first.out")"
expect_box folder-in-use "$work/game" 1 "another copy of the game (process $first)"
kill -TERM "$first"
wait "$first"
echo "PASS"
