# Sourced by the window tests: a virtual X server on a display it picks
# itself (so tests running at once never clash), reachable before it returns.
# Needs fail() and the array pids (killed at the test's end) from the caller.
#
#   start_virtual_display WORK_FOLDER    # exports DISPLAY
start_virtual_display() {
  local work="$1"
  # The server picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getmouselocation >/dev/null 2>&1 || fail "cannot reach the X server on $DISPLAY"
  # Under the sanitizers: the desktop bus library the window's toolkit loads
  # keeps a buffer to the end; what is ours is still checked.
  printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
}
