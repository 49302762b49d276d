#!/usr/bin/env bash
# Clicks as a quick hand or a touchpad's tap makes them, in the window under a
# virtual X server with a window manager (openbox) and real X input: press and
# release reach the game in one batch of events (xdotool click). Each must act
# as a held click does, and so must the click that gives the window the focus
# back from another one, with pausing on focus loss on and off:
#
#   - the main menu's GAME SETTINGS, a difficulty box, the way out: the saved
#     settings hold the new difficulty;
#   - PRACTICE clicked while another window has the focus, then the Combat
#     box and the briefing: the mission's song starts;
#   - clicks at a Combat post: one shot each.
#
# What acted is read from the sound toolkit's trace (--trace) and from
# VTX.SAV, never from how long something took.
#
#   tests/window/instant_clicks.sh BINARY WORK_FOLDER
# Exit code 77 (skipped) when Xvfb, xdotool, openbox or xmessage is missing.
set -uo pipefail

binary="$(realpath "$1")"
work="$2"
gamedir="$(dirname "$binary")"

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb:xvfb xdotool:xdotool openbox:openbox xmessage:x11-utils; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "SKIP: ${tool%%:*} is missing (package ${tool#*:}; tools/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; }
trap cleanup EXIT

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$work"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# The sound toolkit's trace: effects are "<ms> 58 0 <effect>", songs
# "<ms> 30 0 <song>".
effects() { grep -c " 58 0 $2\$" "$1/trace.txt"; }
# Waits up to 10 s for the trace to hold more than N lines matching a pattern.
await() {  # folder, what, pattern, N
  for _ in $(seq 100); do
    (( $(grep -c "$3" "$1/trace.txt") > $4 )) && return 0
    sleep 0.1
  done
  fail "$2"
}

start_game() {  # folder, parameters...
  local dir="$1"; shift
  mkdir -p "$dir/config"
  cp "$gamedir"/*.DAT "$gamedir"/ORDER.FRM "$dir/" || fail "no game data next to $binary"
  # Settings already made (difficulty 1, all effects): no installation
  # questions at start.
  printf '\x00\x00\x00\x00\x01\x01\x02\x01\x07\x08\x00' >"$dir/VTX.SAV"
  (cd "$dir" && XDG_CONFIG_HOME="$dir/config" SDL_AUDIODRIVER=dummy exec "$binary" --scale=2 --soundcard=sb \
     --trace=trace.txt "$@" >"$dir/out.txt" 2>&1) &
  game=$!
  pids+=($game)
  window=$(timeout 30 xdotool search --sync --name '^Vantorix' 2>/dev/null | head -1)
  [[ -n "$window" ]] || fail "the game's window did not appear: $(cat "$dir/out.txt")"
  xdotool windowactivate --sync "$window" 2>/dev/null
}

# Game pixel (x, y) of the 640 x 480 window is at (2x + 1, 2.4y + 1).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# From the title into the main menu: the title ends after about 7.5 s, the
# credits run 15 s and more, and a click in them skips them all.
to_main_menu() {
  sleep 11
  click 320 240
  sleep 3
}

# Another window takes the focus (the game pauses when pausing is on); then a
# click on the main menu's PRACTICE gives the focus back and chooses it.
focusing_click_on_practice() {  # folder
  local dir="$1" chosen
  xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
  other=$!
  pids+=($other)
  local message=""
  for _ in $(seq 50); do
    message=$(xdotool search --onlyvisible --name '^xmessage' 2>/dev/null | tail -1)
    [[ -n "$message" ]] && break
    sleep 0.1
  done
  [[ -n "$message" ]] || fail "the other window did not appear"
  xdotool windowactivate --sync "$message" 2>/dev/null
  sleep 1
  [[ "$(xdotool getactivewindow)" == "$message" ]] || fail "the other window did not take the focus"
  chosen=$(effects "$dir" 6)
  click 251 157    # main menu: PRACTICE (125, 65)
  await "$dir" "the focusing click on PRACTICE did not choose it" ' 58 0 6$' "$chosen"
  [[ "$(xdotool getactivewindow)" == "$window" ]] || fail "the click did not give the game the focus"
  kill "$other" 2>/dev/null
}

# The practice menu's Combat box, then the briefing: the Combat song starts.
into_combat_practice() {  # folder
  local dir="$1" before
  before=$(grep -c ' 30 0 ' "$dir/trace.txt")
  sleep 2
  click 211 210    # practice menu: the Combat box (105, 87)
  sleep 3
  click 320 240    # the briefing: click to begin
  await "$dir" "the clicks on the Combat box and the briefing did not start the mission" ' 30 0 ' "$before"
}

end_game() {
  kill -TERM "$game"
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game did not end on SIGTERM"
  wait "$game"
  local code=$?
  [[ $code -eq 0 ]] || fail "the game ended with code $code: $(cat "$1/out.txt")"
}

# --- pausing on focus loss on (the default) ---
dir="$work/pausing"
start_game "$dir"
to_main_menu
chosen=$(effects "$dir" 6)
click 251 258      # main menu: GAME SETTINGS (125, 107)
await "$dir" "an instant click on GAME SETTINGS did not choose it" ' 58 0 6$' "$chosen"
sleep 2
boxes=$(effects "$dir" 4)
click 235 351      # settings: difficulty 3 (117, 146)
await "$dir" "an instant click on a settings box was not taken" ' 58 0 4$' "$boxes"
sleep 1
click 315 414      # settings: the way out (157, 172)
sleep 3
focusing_click_on_practice "$dir"
into_combat_practice "$dir"
sleep 2
shots_before=$(effects "$dir" 9)
for _ in 1 2 3 4 5; do
  click 373 59     # the top left window post (186, 24)
  sleep 1
done
shots=$(( $(effects "$dir" 9) - shots_before ))
(( shots == 5 )) || fail "5 instant clicks in the Combat mission fired $shots shots of its M-9, not 5"
end_game "$dir"
difficulty=$(od -An -tu1 -j7 -N1 "$dir/VTX.SAV" | tr -d ' ')
[[ "$difficulty" == 3 ]] || fail "the settings saved difficulty $difficulty, not the 3 clicked"
echo "pausing on: every instant click acted (5 shots from 5 clicks), the focusing click chose PRACTICE"

# --- pausing off ---
dir="$work/running"
start_game "$dir" --pause-inactive=off
to_main_menu
focusing_click_on_practice "$dir"
into_combat_practice "$dir"
end_game "$dir"
echo "pausing off: the focusing click chose PRACTICE"
echo "PASS: instant and focusing clicks act"
