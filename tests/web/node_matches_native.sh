#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build's game, run headless under node, must do exactly what
# the native build does: for each scripted run below, every shot, the WAVE
# capture, VTX.SAV and the console output equal the native run's byte for
# byte.
#
#   tests/web/node_matches_native.sh NATIVE_BINARY NODE_SCRIPT WORK_FOLDER
set -uo pipefail

native="$(realpath "$1")"
node_game="$(realpath "$2")"
work="$3"
data="$(dirname "$native")"

# name | script (\n between lines) | game parameters
cases=(
  # A first start: the installation's questions answered, the title with its
  # music, the credits clicked away, the main menu; closing saves settings.
  "install-title-menu|key y\nwait 400\nkey Space\nwait 400\nkey Space\nwait 2500\nshot title\nwait 9000\nclick left 160 100\nwait 2500\nshot menu\nquit|"
  # Settings already made: practice, the Scud box, Patriots fired (effects
  # over the music), the window closed in the mission.
  "practice-scud|wait 12000\nclick left 160 100\nwait 2500\nclick left 125 64\nwait 2500\nclick left 105 160\nwait 2500\nclick left 160 100\nwait 3000\nclick left 100 60\nwait 300\nclick left 250 80\nwait 300\nclick left 200 50\nwait 1500\nshot mission\nquit|"
)

fail=0
passed=0
rm -rf "$work"
for entry in "${cases[@]}"; do
  IFS='|' read -r name script parameters <<<"$entry"
  for side in native node; do
    folder="$work/$name/$side"
    mkdir -p "$folder/config"
    printf '%b\n' "$script" >"$work/$name/script.txt"
    # The second case starts with the settings made.
    [[ "$name" == practice-scud ]] && printf '\x00\x00\x00\x00\x01\x01\x00\x01\x07\x08\x00' >"$folder/VTX.SAV"
    run=("$native")
    # This emscripten's loader takes node's fetch for a browser's and fails.
    [[ $side == node ]] && run=(node --no-experimental-fetch "$node_game")
    (cd "$folder" && XDG_CONFIG_HOME="$folder/config" "${run[@]}" --headless --data-dir="$data" --save-dir=. \
       --script=../script.txt --audio-out=sound.wav --max-ms=120000 $parameters >console.txt 2>&1)
    echo "exit $?" >>"$folder/console.txt"
  done
  differ=()
  files=$(cd "$work/$name/native" && ls *.png sound.wav VTX.SAV console.txt 2>/dev/null)
  [[ -n "$files" ]] || differ+=("(the native run wrote nothing)")
  for file in $files; do
    cmp -s "$work/$name/native/$file" "$work/$name/node/$file" || differ+=("$file")
  done
  if ((${#differ[@]})); then
    echo "FAIL $name: differs from the native run: ${differ[*]} (in $work/$name)"
    fail=$((fail + 1))
  else
    echo "ok   $name: $(echo $files | wc -w) files equal"
    passed=$((passed + 1))
  fi
done
echo "$passed passed, $fail failed"
((fail == 0))
