#!/bin/bash
# Runs the page's tests (engines.mjs: every file in each engine given, chromium and firefox
# by default) RUNS times in a row, and prints a line a run: passed or failed, its wall time
# and the load average at its end; a failed run's failures and log follow its line. With
# LOAD=1 a busy loop runs on every core from before the first run to after the last.
# Usage: RUNS=3 LOAD=1 ZELPH_BUILD=$PWD/build tests/platform/page/runs.sh [ENGINE...]
# The status is 1 when any run failed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
runs=${RUNS:-3}
load=${LOAD:-0}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "runs.sh: RUNS=$runs: give the number of runs, 1 or more" >&2; exit 2; }
[[ $load =~ ^[01]$ ]] || { echo "runs.sh: LOAD=$load: give 1 for a busy loop on every core, or 0" >&2; exit 2; }

busy=()
stop() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null
  busy=()
}
trap stop EXIT
trap 'exit 130' INT TERM
if [ "$load" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
  done
fi

logs=$(mktemp -d "${TMPDIR:-/tmp}/zelph-page-runs-XXXXXX")
Load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "page tests, $runs run(s) in ${*:-chromium firefox}, $( [ "$load" = 1 ] && echo "a busy loop on each of $(nproc) cores" || echo "no added load"); load average $(Load)"
failed=0
for run in $(seq "$runs"); do
  start=$SECONDS
  node "$here/engines.mjs" "$@" > "$logs/run-$run.log" 2>&1
  status=$?
  verdict=passed
  [ $status -eq 0 ] || { verdict=FAILED; failed=$((failed + 1)); }
  echo "run $run: $verdict in $((SECONDS - start)) s, load average $(Load)"
  if [ $status -ne 0 ]; then
    grep -E '^\s*✖' "$logs/run-$run.log" | sed 's/ ([0-9.]*ms)$//' | sort -u | sed 's/^\s*/    /'
    echo "    the whole report: $logs/run-$run.log"
  fi
done
echo "$((runs - failed)) of $runs runs passed"
[ $failed -eq 0 ] && rm -rf "$logs"
[ $failed -eq 0 ]
