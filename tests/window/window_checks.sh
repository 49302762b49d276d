#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window as a player meets it, checked under a virtual X server with real
# X input (xdotool): the first click acts (three clicks from the title reach a
# mission, whose start moves the host pointer to the picture's middle), the
# window icon is set, Ctrl+F5 saves a screenshot, losing focus pauses, and
# Alt+Enter goes fullscreen and back to the same window with the picture
# whole, without a window manager and with one (openbox).
#
#   tests/window/window_checks.sh BINARY WORK_FOLDER
set -uo pipefail

binary="$(realpath "$1")"
gamedir="$(dirname "$binary")"
work="$2"

for tool in Xvfb:xvfb xdotool:xdotool xwd:x11-apps xmessage:x11-utils xprop:x11-utils openbox:openbox python3:python3; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "FAIL: ${tool%%:*} is missing (package ${tool#*:}; tools/install-deps.sh installs it)" >&2
    exit 1
  fi
done

rm -rf "$work"
mkdir -p "$work"
failures=0
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
}
trap cleanup EXIT

# The window's answers take their time on a busy machine: a check holds as
# soon as its command succeeds, within 15 seconds.
check() {  # what, then a command that succeeds when it holds
  local what="$1"; shift
  for _ in $(seq 30); do
    if "$@"; then echo "PASS  $what"; return; fi
    sleep 0.5
  done
  echo "FAIL  $what"; failures=$((failures + 1))
}

# Is the screen pixel at x y black?  (xwd of the root, read by python)
black_at() {
  xwd -root -silent >"$work/root.xwd"
  python3 - "$work/root.xwd" "$1" "$2" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', d[:100])
q = h[11] // 8
at = h[0] + h[19] * 12 + int(sys.argv[3]) * h[12] + int(sys.argv[2]) * q
sys.exit(0 if max(d[at:at + 3]) < 8 else 1)
PY
}
lit_at() { ! black_at "$@"; }

start_x() {  # with window manager?
  # The server picks a free display itself and writes its number; another
  # one starting at the same moment elsewhere may take it first: then again.
  for _ in 1 2 3 4 5; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    export DISPLAY=":$(head -1 "$work/display")"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    kill -0 "${pids[-1]}" 2>/dev/null && xdotool getmouselocation >/dev/null 2>&1 && break
  done
  if [[ "$1" == wm ]]; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
}

start_game() {  # folder, parameters...
  local dir="$1"; shift
  mkdir -p "$dir"
  cp "$gamedir"/*.DAT "$gamedir"/ORDER.FRM "$dir"/
  printf 'wait 500\ntype n\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 500\nquit\n' >"$dir/answers.txt"
  (cd "$dir" && "$binary" --headless --script=answers.txt --max-ms=20000 >/dev/null 2>&1)
  (cd "$dir" && SDL_AUDIODRIVER=dummy exec "$binary" --scale=3 --screenshot-dir="$dir/shots" "$@" >"$dir/log.txt" 2>&1) &
  game=$!
  pids+=($game)
  for _ in $(seq 50); do
    window=$(xdotool search --name '^Vantorix' 2>/dev/null | head -1)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
}

title_is() { [[ "$(xdotool getwindowname "$window")" == "$1"* ]]; }
geometry_is() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1"; }
window_origin() { xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }

# Alt+Enter to fullscreen: 1280 x 1024 holds 4 x 320 x 240 = 1280 x 960 at
# y 32, borders above and below; Alt+Enter again: the same 960 x 720 window.
alt_enter_round_trip() {
  xdotool key alt+Return
  sleep 1.5
  check "Alt+Enter: fullscreen ($1)" geometry_is 1280x1024
  check "  the picture drawn whole: its last rows" lit_at 640 985
  check "  a border below it" black_at 640 1010
  xdotool key alt+Return
  sleep 1.5
  check "Alt+Enter again: back to 960 x 720" geometry_is 960x720
  read -r wx wy < <(window_origin)
  check "  the picture whole in the window" lit_at $((wx + 950)) $((wy + 700))
}

# --- no window manager: first click, icon, screenshot, Alt+Enter ---
start_x none
start_game "$work/plain" /2
sleep 3
check "the window has its icon" sh -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon (64 x 64)'"
xdotool key ctrl+F5
sleep 0.5
check "Ctrl+F5 saves a screenshot" sh -c "ls '$work/plain/shots'/vantorix-*.png >/dev/null 2>&1"
check "the title names the screenshot" title_is "Vantorix - screenshot saved"
# Title picture: lit at the picture's corners.
read -r wx wy < <(window_origin)
check "the picture's bottom right is drawn" lit_at $((wx + 950)) $((wy + 700))
alt_enter_round_trip "no window manager"
# First click: from the title (Enter), single clicks reach the mission,
# whose start sets the pointer to the middle: the host pointer, moved away
# after each click, follows. A press is held as a player holds it: a screen
# that polls the buttons between its delays may miss a shorter one.
pointer_in_middle() {
  local px py wx wy
  read -r px py < <(xdotool getmouselocation | sed -n 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/p')
  read -r wx wy < <(window_origin)
  (( px - wx > 440 && px - wx < 520 && py - wy > 320 && py - wy < 400 ))
}
xdotool key Return
for _ in 1 2 3 4; do
  sleep 3
  xdotool mousemove --window "$window" 481 361 mousedown 1
  sleep 0.6
  xdotool mouseup 1
  xdotool mousemove --window "$window" 20 20
  for _ in $(seq 8); do pointer_in_middle && break 2; sleep 0.5; done
done
check "first clicks act: the mission started and moved the pointer to the picture's middle" pointer_in_middle
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null

# --- a window manager: focus loss pauses; Alt+Enter ---
start_x wm
start_game "$work/wm"
sleep 3
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.5
xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
other=$!
pids+=($other)
sleep 1
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^xmessage' | tail -1)" 2>/dev/null
sleep 1
check "focus elsewhere: the game pauses" title_is "Vantorix - paused"
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 1
check "focus back: it goes on" sh -c "[ \"\$(xdotool getwindowname $window)\" = Vantorix ]"
kill "$other" 2>/dev/null
alt_enter_round_trip openbox

echo
if (( failures )); then echo "$failures window checks failed"; exit 1; fi
echo "all window checks passed"
