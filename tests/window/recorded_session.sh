#!/usr/bin/env bash
# A session played in the window under a virtual X server with real X input
# (xdotool): the title, the credits clicked away, the practice menu, the
# Scud practice mission with Patriots fired at the sky, and SIGTERM. It is
# recorded with --record and --frame-log, replayed headless, and the replay's
# frame log must equal the window's line for line.
#
#   tests/window/recorded_session.sh BINARY WORK_FOLDER
set -uo pipefail

binary="$(realpath "$1")"
work="$2"
gamedir="$(dirname "$binary")"

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb:xvfb xdotool:xdotool; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing (package ${tool#*:}; tools/install-deps.sh installs it)"
done

rm -rf "$work"
mkdir -p "$work/game" "$work/config"
cp "$gamedir"/*.DAT "$gamedir"/ORDER.FRM "$work/game/" || fail "no game data next to $binary"
# Settings already made: no installation questions at start.
printf '\x00\x00\x00\x00\x01\x01\x00\x01\x07\x08\x00' >"$work/game/VTX.SAV"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; }
trap cleanup EXIT

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$work"

started=$(date +%s)
(cd "$work/game" && XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy exec "$binary" --scale=2 \
   --record=../session.txt --frame-log=../window.log >"$work/window.out" 2>&1) &
game=$!
pids+=($game)
window=$(timeout 30 xdotool search --sync --name '^Vantorix' 2>/dev/null | head -1)
[[ -n "$window" ]] || fail "the game's window did not appear: $(cat "$work/window.out")"

# A press held as a player holds it: the game polls the buttons between its
# delays (the credits' wipe polls nothing for 375 ms), so a shorter press
# may pass unseen; every screen waits for a held button's release before it
# takes the next. The window is 640 x 480: game pixel (x, y) is at
# (2x + 1, 2.4y + 1).
click() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.6
  xdotool mouseup 1
}

# The title ends by itself after about 7.5 s; the credits run from there for
# 15 s and more: a click at 11 s lands in them and skips them all.
sleep 11
click 320 240
sleep 3
click 251 154    # main menu: Practice (125, 64)
sleep 3
click 211 385    # practice menu: the Scud box (105, 160)
sleep 3
click 320 240    # the briefing: click to begin
sleep 4
for target in "200 150" "400 190" "500 120" "300 100" "150 200" "450 150"; do
  click $target  # a Patriot at each
  sleep 0.4
done
kill -TERM "$game"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$game"
code=$?
[[ $code -eq 0 ]] || fail "the window's game ended with code $code: $(cat "$work/window.out")"
echo "recorded $(( $(date +%s) - started )) s in the window: $(wc -c <"$work/session.txt") bytes," \
     "$(grep -vc '^#' "$work/window.log") ticks in the frame log"

# Patriots were fired: the mission read left-button releases with a count.
grep -qE '(^| )u0,[0-9]+,[1-9][0-9]*,' "$work/session.txt" ||
  fail "no Patriot launch in the recording: the clicks did not reach the Scud mission"
grep -qE '(^| )c[0-9]+( |$)' "$work/session.txt" || fail "the recording holds no close request"

replay_started=$(date +%s%N)
(cd "$work" && "$binary" --replay=session.txt --frame-log=replay.log >"$work/replay.out" 2>&1)
code=$?
echo "replayed headless in $(( ($(date +%s%N) - replay_started) / 1000000 )) ms"
[[ $code -eq 0 ]] || fail "the replay ended with code $code: $(cat "$work/replay.out")"
cmp -s "$work/window.log" "$work/replay.log" ||
  fail "the replay's frame log differs from the window's: $(diff "$work/window.log" "$work/replay.log" | head -5)"
echo "PASS: the replay's frame log equals the window's ($(grep -vc '^#' "$work/replay.log") ticks)"
