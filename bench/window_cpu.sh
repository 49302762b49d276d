#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What the windowed game costs a player: runs the game binary in the SDL2
# backend under a virtual X server (960 x 720 window, software OpenGL, no
# GPU), drives it with real X input (xdotool, clicks held 120 ms) and
# measures the whole process from /proc: CPU of all threads and of each
# thread group, peak memory, and from the game's --present-stats log the
# presents a second and the median cost of one present.
#
#   bench/window_cpu.sh [BINARY] [SECONDS] [extra game options...]
#   SCENARIOS="menu-music scud-firing" bench/window_cpu.sh ...   (some only)
#
# Scenarios: the main menu with music, the same without sound, the one-time
# installation screen (text mode, blinking cursor), a Scud mission and a
# Combat mission with the player firing, and the Scud mission again through
# the renderer (--present=renderer) instead of the window surface. Before measuring, each checks that it
# is on the screen it names: a screenshot of the window (Ctrl+F5) must match
# the same screen reached headless by a script for most of its pixels.
# Each state is measured over three windows of SECONDS (default 10): the
# table gives min / median / max of the process's CPU.
#
# The anchor: where the dosbox emulator is installed (the script installs
# Debian's package when it can; ANCHOR=off skips it), it runs the DOS
# busy-poll program of tools/anchor/busy_poll.py (mode 13h, keyboard, mouse
# and clock in a tight loop) in the same X server during every window, and its
# CPU over the same windows stands beside the game's.
#
# Music plays through SDL's "disk" audio driver into /dev/null, paced in real
# time, so the synthesis costs what it costs on a sound card. The X server
# takes the first free display from :66 up; when none starts, the bench says so
# and fails.
set -euo pipefail
# Read whole before it runs (a brace group): editing the file mid-run is safe.
{

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$root/build-bench/game/vantorix}")"
seconds="${2:-10}"
shift $(( $# > 2 ? 2 : $# )) || true
extra=("$@")
gamedir="$(dirname "$binary")"
windows=3
similar_percent=60  # of the screenshot's pixels equal to the reference's

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v python3 >/dev/null || need+=(python3)
if [[ "${ANCHOR:-on}" != off ]] && ! command -v dosbox >/dev/null; then
  apt-cache show dosbox >/dev/null 2>&1 && need+=(dosbox)
fi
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
xvfb=""
game=""
anchor=""
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
  [[ -n "$anchor" ]] && kill "$anchor" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$root/bench/xserver.sh"
start_xvfb
xvfb="$XVFB_PID"
echo "measuring ${windows} x ${seconds} s per state under Xvfb $DISPLAY (960 x 720)..." >&2

if [[ "${ANCHOR:-on}" != off ]] && command -v dosbox >/dev/null; then
  mkdir -p "$work/anchor"
  python3 "$root/tools/anchor/busy_poll.py" "$work/anchor/BUSYPOLL.COM"
  printf '[sdl]\noutput=surface\n[autoexec]\nmount c "%s"\nc:\nBUSYPOLL.COM\nexit\n' "$work/anchor" >"$work/anchor/anchor.conf"
  # dosbox's first look at the display fails now and then ("Couldn't open X11
  # display", the connection itself made): it gets a few tries.
  for _ in $(seq 10); do
    (cd "$work/anchor" && SDL_AUDIODRIVER=dummy exec dosbox -conf anchor.conf -noconsole >log.txt 2>&1) &
    anchor=$!
    sleep 2
    kill -0 "$anchor" 2>/dev/null && break
    anchor=""
  done
  [[ -n "$anchor" ]] || { echo "the anchor did not start:" >&2; cat "$work/anchor/log.txt" >&2; }
fi

# The game's folder with the data and, except for the installation, the
# answers of a finished installation (made headless once).
prepare() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "$gamedir"/*.DAT "$gamedir"/ORDER.FRM "$dir"/
  if [[ "$1" != install* ]]; then
    printf 'wait 500\ntype n\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 300\nkey Enter\nwait 500\nquit\n' >"$dir/answers.txt"
    (cd "$dir" && "$binary" --headless --script=answers.txt --max-ms=20000 >/dev/null 2>&1) || true
    [[ -f "$dir/VTX.SAV" ]] || { echo "the installation did not write VTX.SAV" >&2; exit 1; }
  fi
  echo "$dir"
}

# The named screen reached headless by a script, as ref.png in the folder
# (a copy of the folder, so the run leaves the real one as it was).
reference() {  # folder, game parameters, script
  local dir="$1" params="$2" script="$3"
  rm -rf "$dir.ref"
  cp -r "$dir" "$dir.ref"
  printf '%s\nshot ref\nquit\n' "$script" >"$dir.ref/script.txt"
  # shellcheck disable=SC2086
  (cd "$dir.ref" && "$binary" --headless --script=script.txt --max-ms=120000 $params >/dev/null 2>&1) || true
  [[ -f "$dir.ref/ref.png" ]] || { echo "no headless reference picture for $dir" >&2; exit 1; }
}

window_id() { xdotool search --name '^Vantorix' | head -1; }

window_click() {  # game pixel x y: a held click at that spot of the 960 x 720 picture
  local id
  id="$(window_id)"
  xdotool mousemove --window "$id" $(( $1 * 3 + 1 )) $(( $2 * 18 / 5 + 1 ))
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
}

# Firing: held clicks over the sky (Scud) or the battlefield (Combat),
# moving across it, about three a second.
fire() {
  local until=$(( SECONDS + $1 )) x=60 y=$2
  while (( SECONDS < until )); do
    window_click "$x" "$y"
    x=$(( x + 37 )); (( x > 280 )) && x=$(( x - 220 ))
    sleep 0.2
  done
}

# Per-thread CPU ticks of a process, "name ticks" lines.
snapshot() {
  for task in /proc/"$1"/task/*; do
    awk '{ sub(/^[0-9]+ \(/, ""); name=$0; sub(/\).*/, "", name); n=split($0, f, ") "); split(f[n], g, " "); print name, g[12] + g[13] }' "$task/stat" 2>/dev/null || true
  done
}

# Share of the screenshot's pixels equal to the reference's, in percent.
similarity() {  # shot.png ref.png
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
def pixels(path):
    data = open(path, 'rb').read()
    pos, idat, plte = 8, b'', None
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR': w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
        elif kind == b'PLTE': plte = body
        elif kind == b'IDAT': idat += body
        pos += 12 + n
    bpp = {2: 3, 6: 4, 3: 1, 0: 1}[ctype]
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    out = []
    for line in rows:
        for x in range(w):
            if ctype == 3: out.append(bytes(plte[line[x] * 3:line[x] * 3 + 3]))
            else: out.append(bytes(line[x * bpp:x * bpp + 3]))
    return w, h, out
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
if a[:2] != b[:2]: print(0); sys.exit()
print(int(100 * sum(p == q for p, q in zip(a[2], b[2])) / len(a[2])))
PY
}

# A screenshot of the window now (Ctrl+F5), compared with the reference.
on_screen() {  # folder, name of the state
  local dir="$1" name="$2" before shot percent
  before=$(ls "$dir/shots" 2>/dev/null | wc -l)
  xdotool key ctrl+F5
  for _ in $(seq 30); do
    (( $(ls "$dir/shots" 2>/dev/null | wc -l) > before )) && break
    sleep 0.1
  done
  shot=$(ls -t "$dir"/shots/*.png 2>/dev/null | head -1)
  [[ -n "$shot" ]] || { echo "$name: no screenshot from the window" >&2; return 1; }
  percent=$(similarity "$shot" "$dir.ref/ref.png")
  cp "$shot" "$work/last-$name.png"
  if (( percent < similar_percent )); then
    echo "$name: the window is not on the named screen ($percent % of pixels as the reference; need $similar_percent)" >&2
    return 1
  fi
}

results="$work/results.txt"
: >"$results"
failures=0
run() {  # name, game parameters, headless script to the state, what to do in the window to get there, during a window, sound
  local name="$1" params="$2" script="$3" reach="$4" action="$5" sound="$6"
  [[ -z "${SCENARIOS:-}" || " $SCENARIOS " == *" $name "* ]] || return 0
  local dir
  dir="$(prepare "$name")"
  reference "$dir" "$params $([[ $sound == off ]] && echo --soundcard=none)" "$script"
  local stats="$dir/presents.txt"
  local -a opts=(--scale=3 --present-stats="$stats" --screenshot-dir="$dir/shots" "${extra[@]}")
  [[ "$sound" == off ]] && opts+=(--soundcard=none)
  # shellcheck disable=SC2086
  (cd "$dir" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null exec "$binary" "${opts[@]}" $params >"$dir/log.txt" 2>&1) &
  game=$!
  for _ in $(seq 50); do [[ -n "$(window_id)" ]] && break; sleep 0.1; done
  eval "$reach"
  local launched w
  launched=$(awk '{print $22}' /proc/"$game"/stat)
  : >"$dir/windows.txt"
  for w in $(seq "$windows"); do
    if ! on_screen "$dir" "$name"; then
      failures=$((failures + 1))
      break
    fi
    snapshot "$game" >"$dir/before-$w.txt"
    [[ -n "$anchor" ]] && snapshot "$anchor" >"$dir/anchor-before-$w.txt"
    local start_ms end_ms
    start_ms=$(( $(date +%s%N) / 1000000 ))
    if [[ "$action" == idle ]]; then sleep "$seconds"; else eval "$action"; fi
    end_ms=$(( $(date +%s%N) / 1000000 ))
    snapshot "$game" >"$dir/after-$w.txt"
    [[ -n "$anchor" ]] && snapshot "$anchor" >"$dir/anchor-after-$w.txt"
    echo "$w $start_ms $end_ms" >>"$dir/windows.txt"
  done
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' /proc/"$game"/status)
  kill -TERM "$game"; wait "$game" 2>/dev/null || true
  game=""
  [[ -s "$dir/windows.txt" ]] || return 0
  python3 - "$name" "$dir" "$hwm" "$(getconf CLK_TCK)" "$launched" >>"$results" <<'PY'
import sys, statistics, time, os
name, d, hwm, hz, launched = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
def load(f):
    out = {}
    p = os.path.join(d, f)
    if not os.path.exists(p): return None
    for line in open(p):
        parts = line.rsplit(' ', 1)
        if len(parts) == 2: out[parts[0]] = out.get(parts[0], 0) + int(parts[1])
    return out
boot = time.time() - float(open('/proc/uptime').read().split()[0])
start_s = boot + launched / hz
presents = []
try:
    for line in open(os.path.join(d, 'presents.txt')):
        if line.startswith('#'): continue
        t, c = map(int, line.split())
        presents.append((start_s + t / 1e6, c))
except FileNotFoundError:
    pass
total, main, audio, anchor, rate, costs = [], [], [], [], [], []
for line in open(os.path.join(d, 'windows.txt')):
    w, a, b = line.split()
    wall = (int(b) - int(a)) / 1000
    before, after = load(f'before-{w}.txt'), load(f'after-{w}.txt')
    groups = {}
    for k in after:
        g = 'audio' if k.startswith('SDLAudio') else 'main' if k.startswith('vantorix') else 'other'
        groups[g] = groups.get(g, 0) + after[k] - before.get(k, 0)
    pct = {k: 100 * v / hz / wall for k, v in groups.items()}
    total.append(sum(pct.values())); main.append(pct.get('main', 0)); audio.append(pct.get('audio', 0))
    ab, aa = load(f'anchor-before-{w}.txt'), load(f'anchor-after-{w}.txt')
    if ab is not None and aa is not None:
        anchor.append(100 * (sum(aa.values()) - sum(ab.values())) / hz / wall)
    inside = [c for at, c in presents if int(a) / 1000 <= at <= int(b) / 1000]
    rate.append(len(inside) / wall); costs += inside
med = statistics.median
cpu = f"{min(total):.2f} / {med(total):.2f} / {max(total):.2f}"
present = f"{med(costs) / 1000:.3f}" if costs else "-"
anchor_text = f"{min(anchor):.1f} / {med(anchor):.1f} / {max(anchor):.1f}" if anchor else "-"
print(f"{name}\t{cpu}\t{med(main):.2f}\t{med(audio):.2f}\t{med(rate):.1f}\t{present}\t{hwm / 1024:.1f}\t{anchor_text}")
PY
}

# Title (Enter), the credits (a click skips them), then the demonstration
# mission starts; a key ends it and the main menu comes.
menu_script='wait 6000
key Enter
wait 3000
click left 5 5
wait 5000
key Space
wait 6000'
menu_reach='sleep 6; xdotool key Return; sleep 3; window_click 5 5; sleep 5; xdotool key space; sleep 6'
# /N: the title, then straight to mission N's briefings; clicks go through
# them and start it (one more than needed: a click lost in a fade does not
# leave the run on a briefing, and an extra one is a shot).
mission_script='wait 6000
key Enter
wait 3000
click left 160 100
wait 3000
click left 160 100
wait 3000
click left 160 100
wait 3000
click left 160 100
wait 5000'
mission_reach='sleep 6; xdotool key Return; for _ in 1 2 3 4; do sleep 3; window_click 160 100; done; sleep 5'

run menu-music "" "$menu_script" "$menu_reach" idle on
run menu-silent "" "$menu_script" "$menu_reach" idle off
run install "" "wait 2000" "sleep 2" idle on
run scud-firing "/2" "$mission_script" "$mission_reach" "fire $seconds 60" on
run combat-firing "/1" "$mission_script" "$mission_reach" "fire $seconds 120" on
# Where no window surface exists: the renderer (software OpenGL here).
run scud-renderer "--present=renderer /2" "$mission_script" "$mission_reach" "fire $seconds 60" on

printf '\n%-14s %-22s %7s %8s %10s %11s %8s %-18s\n' scenario "CPU % min/med/max" "main %" "audio %" "presents/s" "present ms" "peak MB" "anchor % min/med/max"
while IFS=$'\t' read -r n c m a p pm h an; do
  printf '%-14s %-22s %7s %8s %10s %11s %8s %-18s\n' "$n" "$c" "$m" "$a" "$p" "$pm" "$h" "$an"
done <"$results"
echo "(CPU: whole process, all threads, % of one core, ${windows} windows of ${seconds} s; main and audio: medians;"
echo " present ms: median of one present; anchor: the emulator's busy-poll DOS program in the same windows)"
if (( failures )); then
  echo "$failures scenarios did not reach their screen (see above): their rows are missing" >&2
  exit 1
fi
exit 0
}
