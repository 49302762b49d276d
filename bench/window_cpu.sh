#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What the windowed game costs a player: runs the game binary in the SDL2
# backend under a virtual X server (960 x 720 window, software OpenGL, no
# GPU), drives it with real X input (xdotool) and measures the whole process
# from /proc: CPU of all threads and of each thread group, peak memory, and
# from the game's --present-stats log the presents a second and the median
# cost of one present. Prints one table.
#
#   bench/window_cpu.sh [BINARY] [SECONDS] [extra game options...]
#
# Scenarios: the main menu with music, the same without sound, the one-time
# installation screen (text mode, blinking cursor), a Scud mission and a
# Combat mission with the player firing. Music plays through SDL's "disk"
# audio driver into /dev/null, paced in real time, so the synthesis costs
# what it costs on a sound card.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$root/build-bench/game/vantorix}")"
seconds="${2:-20}"
shift $(( $# > 2 ? 2 : $# )) || true
extra=("$@")
gamedir="$(dirname "$binary")"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v python3 >/dev/null || need+=(python3)
if (( ${#need[@]} )); then
  echo "installing ${need[*]}" >&2
  sudo=""
  [[ "$(id -u)" -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq >/dev/null && $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
for f in VTX.DAT VTXM.DAT ORDER.FRM; do
  [[ -f "$gamedir/$f" ]] || { echo "no $f beside $binary: build the game first" >&2; exit 1; }
done

work="$(mktemp -d)"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The game's folder with the data and, except for the installation, the
# answers of a finished installation (made headless once).
prepare() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "$gamedir"/*.DAT "$gamedir"/ORDER.FRM "$dir"/
  if [[ "$1" != install ]]; then
    printf 'wait 500\ntype n\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 500\nquit\n' >"$dir/answers.txt"
    (cd "$dir" && "$binary" --headless --script=answers.txt --max-ms=20000 >/dev/null 2>&1) || true
    [[ -f "$dir/VTX.SAV" ]] || { echo "the installation did not write VTX.SAV" >&2; exit 1; }
  fi
  echo "$dir"
}

window_click() {  # game pixel x y: a click at that spot of the 960 x 720 picture
  local id
  id="$(xdotool search --name '^Vantorix' | head -1)"
  xdotool mousemove --window "$id" $(( $1 * 3 + 1 )) $(( $2 * 18 / 5 + 1 )) click 1
}

# Firing: clicks over the sky (Scud) or the battlefield (Combat), moving
# across it, about three a second.
fire() {
  local until=$(( SECONDS + $1 )) x=60 y=$2
  while (( SECONDS < until )); do
    window_click "$x" "$y"
    x=$(( x + 37 )); (( x > 280 )) && x=$(( x - 220 ))
    sleep 0.3
  done
}

# Per-thread CPU ticks of the process, grouped by thread name, "name ticks" lines.
snapshot() {
  for task in /proc/"$1"/task/*; do
    awk '{ sub(/^[0-9]+ \(/, ""); name=$0; sub(/\).*/, "", name); n=split($0, f, ") "); split(f[n], g, " "); print name, g[12] + g[13] }' "$task/stat" 2>/dev/null || true
  done
}

results="$work/results.txt"
: >"$results"
run() {  # name, game parameters, seconds of warm-up, what to do during the measurement
  local name="$1" params="$2" warm="$3" action="$4" sound="$5"
  local dir
  dir="$(prepare "$name")"
  local stats="$dir/presents.txt"
  local -a opts=(--scale=3 --present-stats="$stats" "${extra[@]}")
  [[ "$sound" == off ]] && opts+=(--soundcard=none)
  (cd "$dir" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null exec "$binary" "${opts[@]}" $params >"$dir/log.txt" 2>&1) &
  game=$!
  sleep 2
  eval "$warm"
  local start_ms end_ms
  snapshot "$game" >"$dir/before.txt"
  start_ms=$(( $(date +%s%N) / 1000000 ))
  local launched
  launched=$(awk '{print $22}' /proc/"$game"/stat)
  if [[ "$action" == idle ]]; then sleep "$seconds"; else eval "$action"; fi
  snapshot "$game" >"$dir/after.txt"
  end_ms=$(( $(date +%s%N) / 1000000 ))
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' /proc/"$game"/status)
  kill -TERM "$game"; wait "$game" 2>/dev/null || true
  game=""
  python3 - "$name" "$dir" "$start_ms" "$end_ms" "$hwm" "$(getconf CLK_TCK)" "$launched" >>"$results" <<'PY'
import sys, statistics, time, os
name, d, start_ms, end_ms, hwm, hz, launched = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7])
def load(f):
    out = {}
    for line in open(os.path.join(d, f)):
        parts = line.rsplit(' ', 1)
        if len(parts) == 2: out[parts[0]] = out.get(parts[0], 0) + int(parts[1])
    return out
before, after = load('before.txt'), load('after.txt')
wall = (end_ms - start_ms) / 1000
groups = {}
for k in after:
    n = k
    if n.startswith('SDLAudio'): n = 'audio'
    elif n.startswith('vantorix'): n = 'main'
    else: n = 'other'
    groups[n] = groups.get(n, 0) + after[k] - before.get(k, 0)
pct = {k: 100 * v / hz / wall for k, v in groups.items()}
total = sum(pct.values())
# Presents in the measured window: the log counts from the game's start,
# which the kernel gives in clock ticks since boot.
boot = time.time() - float(open('/proc/uptime').read().split()[0])
start_s = boot + launched / hz
costs, count = [], 0
try:
    for line in open(os.path.join(d, 'presents.txt')):
        if line.startswith('#'): continue
        t, c = map(int, line.split())
        at = start_s + t / 1e6
        if start_ms / 1000 <= at <= end_ms / 1000:
            costs.append(c); count += 1
except FileNotFoundError:
    pass
median = statistics.median(costs) / 1000 if costs else float('nan')
print(f"{name}\t{total:.2f}\t{pct.get('main', 0):.2f}\t{pct.get('audio', 0):.2f}\t{pct.get('other', 0):.2f}\t{count / wall:.1f}\t{median:.3f}\t{hwm / 1024:.1f}")
PY
}

echo "measuring $seconds s per scenario under Xvfb $display (960 x 720)..." >&2
run menu-music "" "sleep 6; xdotool key Return; sleep 4" idle on
run menu-silent "" "sleep 6; xdotool key Return; sleep 4" idle off
run install "" "sleep 2" idle on
run scud-firing "/2" "sleep 6; xdotool key Return; sleep 3; window_click 160 100; sleep 3; window_click 160 100; sleep 3; window_click 160 100; sleep 5" "fire $seconds 60" on
run combat-firing "/1" "sleep 6; xdotool key Return; sleep 3; window_click 160 100; sleep 3; window_click 160 100; sleep 3; window_click 160 100; sleep 5" "fire $seconds 120" on

printf '\n%-14s %8s %8s %8s %8s %10s %12s %9s\n' scenario "CPU %" "main %" "audio %" "other %" "presents/s" "present ms" "peak MB"
while IFS=$'\t' read -r n t m a o p c h; do
  printf '%-14s %8s %8s %8s %8s %10s %12s %9s\n' "$n" "$t" "$m" "$a" "$o" "$p" "$c" "$h"
done <"$results"
echo "(CPU: whole process, all threads, % of one core over ${seconds} s; present ms: median of one present)"
