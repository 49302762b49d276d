# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the window benchmarks: start_xvfb starts a virtual X server on
# the first free display from :66 up (66..79), waits until it answers, and
# sets DISPLAY and XVFB_PID. When none starts it says so, with the server's
# own messages, and exits 1: a bench never measures without its X server.
start_xvfb() {
  local n log
  log="$(mktemp)"
  for n in $(seq 66 79); do
    [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
      if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
        export DISPLAY=":$n"
        rm -f "$log"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  done
  XVFB_PID=""
  echo "no X server: Xvfb did not start on any free display :66..:79" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 1
}
