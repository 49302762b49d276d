#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every fuzz target for FUZZ_SECONDS seconds (default 60) and prints the
# runs each made. Each keeps its corpus under <build>/fuzz/work/corpus/<target>
# (new finds add to it from run to run) on top of the seeds cut from the
# packed files; a crash, a leak, undefined behaviour or a hang stops that
# target, leaves the input in <build>/fuzz/work/artifacts/ and fails the whole.
#
#   fuzz/run.sh [build folder]        (default: build-fuzz)
#   FUZZ_TARGETS="song effect" fuzz/run.sh    only these
set -uo pipefail
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-$(cat "$build/fuzz/targets.txt")}
work=$build/fuzz/work
mkdir -p "$work/artifacts"

total=0
failed=()
printf '%-16s %12s  %s\n' target runs result
for t in $targets; do
  mkdir -p "$work/corpus/$t"
  log=$work/$t.log
  # -close_fd_mask=3: the game's console echo and messages stay out of the
  # log; libFuzzer's and the sanitizers' reports still reach it.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
    -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$work/artifacts/$t-" \
    "$work/corpus/$t" "$build/fuzz/seeds/$t" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  runs=${runs:-0}
  total=$((total + runs))
  if [ "$status" -eq 0 ]; then
    printf '%-16s %12s  %s\n' "$t" "$runs" ok
  else
    failed+=("$t")
    printf '%-16s %12s  %s\n' "$t" "$runs" "FAILED (exit $status): $log"
    grep -E -m 12 'ERROR:|SUMMARY:|fuzz harness:|^    #[0-9] |Test unit written' "$log" | sed 's/^/    /'
  fi
done
printf '%-16s %12s\n' total "$total"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}; reproduce with <build>/fuzz/fuzz_<target> <artifact> (docs/fuzzing.md)"
  exit 1
fi
