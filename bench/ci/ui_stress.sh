#!/usr/bin/env bash
# Runs the UI test cases under full load to shake out cases that pass only on an idle machine.
#
# Usage: bench/ci/ui_stress.sh [BUILD_DIR] [ctest arguments...]
#   BUILD_DIR  a built test tree (default build/test, as scripts/test leaves it)
#   ctest arguments narrow the run, for example -R 'ViewInteractionUi|ObjectViewUi'.
#   QORM_STRESS_ROUNDS  rounds (default 3)
#
# Every round runs the cases labelled "ui" with twice as many ctest jobs as cores, each job on
# a virtual display of its own, while one busy loop per core keeps every core busy. At the end
# it lists every case that failed in at least one round, with the number of rounds it failed;
# the exit status is 1 when there is one. It never reruns a failed case.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=build/test
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  build_dir=$1
  shift
fi
rounds=${QORM_STRESS_ROUNDS:-3}
cores=$(nproc)
jobs=$((2 * cores))

if [ ! -f "$build_dir/CTestTestfile.cmake" ]; then
  echo "ui_stress: $build_dir holds no built test tree (run scripts/test first)" >&2
  exit 2
fi

loads=()
servers=()
work=$(mktemp -d "${TMPDIR:-/tmp}/qorm-stress.XXXXXX")
run_pid=""
finish() {
  local pid
  if [ -n "$run_pid" ]; then kill "$run_pid" 2>/dev/null || true; fi
  for pid in "${loads[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ ${#servers[@]} -gt 0 ]; then qorm_xvfb_stop "${servers[@]}"; fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
unset DISPLAY WAYLAND_DISPLAY

# One virtual display per ctest job, handed out as scripts/test does.
. tests/support/xvfb.sh
entries=()
for _ in $(seq "$jobs"); do
  qorm_xvfb_start
  servers+=("$QORM_XVFB_PID")
  entries+=("{\"id\": \"$QORM_XVFB_DISPLAY\", \"slots\": 1}")
done
spec="$work/displays.json"
(
  IFS=,
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s]}]}\n' "${entries[*]}"
) >"$spec"

# The load: one busy loop per core, for the whole run.
for _ in $(seq "$cores"); do
  yes >/dev/null &
  loads+=("$!")
done

failed_log="$build_dir/Testing/Temporary/LastTestsFailed.log"
: >"$work/failed"
for round in $(seq "$rounds"); do
  start=$SECONDS
  rm -f "$failed_log"
  status=0
  ctest --test-dir "$build_dir" -L '^ui$' -j "$jobs" --resource-spec-file "$spec" \
    --output-on-failure "$@" >"$work/round$round.log" 2>&1 &
  run_pid=$!
  wait "$run_pid" || status=$?
  run_pid=""
  summary=$(grep -E 'tests passed|No tests were found' "$work/round$round.log" || true)
  echo "round $round: ${summary:-ctest ended with status $status} ($((SECONDS - start)) s)"
  if [ -f "$failed_log" ]; then
    # Lines read "<number>:<name>".
    cut -d: -f2- "$failed_log" >>"$work/failed"
    cp "$work/round$round.log" "$build_dir/ui_stress_round$round.log"
  fi
done

if [ -s "$work/failed" ]; then
  echo "cases that failed at least once (rounds failed, case):"
  sort "$work/failed" | uniq -c | sort -rn
  echo "ctest output of the failing rounds: $build_dir/ui_stress_round*.log"
  exit 1
fi
echo "no case failed in $rounds rounds"
