#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the game into a staging prefix and runs the installed program
# headless from a folder that has nothing to do with it: the data must be
# found, VTX.SAV must land under $XDG_DATA_HOME/vantorix, and nothing may be
# written into the installed files.
# Usage: installed_game.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/home"
stage="$work/stage"
cmake --install "$build" --prefix "$stage" >/dev/null

program="$stage/games/vantorix"
data="$stage/share/games/vantorix"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$program" ] || fail "no program at $program"
for f in VTX.DAT VTX1.DAT VTX4.DAT VTXB.DAT VTXI.DAT VTXM.DAT VTXP.DAT VTXS.DAT VTXW.DAT ORDER.FRM; do
  [ -f "$data/$f" ] || fail "no $f in $data"
done
[ -f "$stage/share/man/man6/vantorix.6.gz" ] || fail "no manual page"
desktop="$stage/share/applications/org.vantorix.Vantorix.desktop"
grep -qx "Exec=$program" "$desktop" || fail "the desktop entry does not start $program"

snapshot() { (cd "$stage" && find . -type f -printf '%p %s %T@ %m\n' | sort); }
before=$(snapshot)

# The one-time installation (N: not bloodless), then Esc through the title,
# the credits, the main menu's exit and the closing screens.
{
  echo "wait 2000"; echo "key n"
  for _ in $(seq 40); do echo "wait 3000"; echo "key Esc"; done
} > "$work/script.txt"
cd "$work/elsewhere"
set +e
env -u XDG_CONFIG_HOME HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  "$program" --headless --script="$work/script.txt" --max-ms=600000 > "$work/output.txt" 2>&1
code=$?
set -e
[ $code -eq 0 ] || { cat "$work/output.txt" >&2; fail "exit code $code"; }
grep -q "File not found" "$work/output.txt" && { cat "$work/output.txt" >&2; fail "data not found"; }
[ "$(stat -c %s "$work/home/data/vantorix/VTX.SAV")" = 11 ] || fail "no VTX.SAV under \$XDG_DATA_HOME/vantorix"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "wrote into the folder it was started from: $(ls -A "$work/elsewhere")"
[ "$before" = "$(snapshot)" ] || { diff <(echo "$before") <(snapshot) >&2; fail "the installed files changed"; }
echo "installed game ran from $work/elsewhere; VTX.SAV in $work/home/data/vantorix"
