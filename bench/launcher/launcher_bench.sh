#!/usr/bin/env bash
# Timed driver of the launcher hand-over, on a virtual display of its own:
#
#   bench/launcher/launcher_bench.sh BUILD_DIR [ROUNDS] [FILES]
#
# BUILD_DIR holds bin/TorvekRobotEditorLauncher (a Release build gives the figures). The
# program is copied beside a stub editor that logs its calls, with a private runtime and
# settings folder (EnableFilterSelect 0, sorting on).
#   1. 20 launchers started at once, each with its own file, Timeout 1: the time from the
#      start until the stub editor has all 20 files, less the 1 s quiet time (ROUNDS runs,
#      3 by default).
#   2. One collector (Timeout 30) and FILES starters (1,000 by default) run one after the
#      other, each handing one file over: the time per hand-over, whole starter process
#      included; once the quiet time has passed the stub editor must have every file.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [ROUNDS] [FILES]}
rounds=${2:-3}
files=${3:-1000}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program="$build/bin/TorvekRobotEditorLauncher"
[ -x "$program" ] || { echo "no $program" >&2; exit 2; }

. "$root/tests/support/xvfb.sh"
qorm_xvfb_start || exit 2
export DISPLAY=":$QORM_XVFB_DISPLAY"

work=$(mktemp -d /tmp/launcher-bench.XXXXXX)
trap 'kill "$QORM_XVFB_PID" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/rt" "$work/config/Torvek" "$work/files"
chmod 700 "$work/rt"
cp "$program" "$work/app/"
cat >"$work/app/TorvekRobotEditor" <<'STUB'
#!/bin/sh
( flock 9; for a in "$@"; do printf '%s\0' "$a"; done; printf '\n\0' ) 9>>"$STUB_LOG.lock" >>"$STUB_LOG"
STUB
chmod +x "$work/app/TorvekRobotEditor"
export XDG_RUNTIME_DIR="$work/rt" XDG_CONFIG_HOME="$work/config" STUB_LOG="$work/editor.log"
export ASAN_OPTIONS=detect_leaks=0
launcher="$work/app/TorvekRobotEditorLauncher"

settings() {
  printf '[UserDefault]\nEnableFilterSelect=0\nEnableSingleInstance=1\nEnableFileNameSort=1\nTimeout=%s\n' \
    "$1" >"$work/config/Torvek/TorvekRobotCodeEditorLauncher1.ini"
}
# Files the stub editor has received so far.
received() {
  [ -f "$STUB_LOG" ] || { echo 0; return; }
  tr '\0' '\n' <"$STUB_LOG" | grep -c '^/' || true
}
now() { date +%s.%N; }

settings 1
for round in $(seq 1 "$rounds"); do
  rm -f "$STUB_LOG"
  start=$(now)
  pids=()
  for i in $(seq -w 1 20); do
    "$launcher" "$work/files/round $round file $i.ls" &
    pids+=($!)
  done
  until [ "$(received)" -ge 20 ]; do sleep 0.01; done
  end=$(now)
  wait "${pids[@]}" || true  # the launcher's exit status says nothing (no main loop)
  echo "20 simultaneous starts, round $round: $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a - 1 }') s to the editor's call (quiet time taken off)"
done

settings 30
rm -f "$STUB_LOG"
"$launcher" --OPENGUI -- "$work/files/first.ls" &
collector=$!
until [ -S "$work/rt/hTorvekRobotEditorLauncherMainWnd.sock" ]; do sleep 0.01; done
start=$(now)
for i in $(seq -w 1 "$files"); do "$launcher" "$work/files/handed $i.ls" || true; done
end=$(now)
echo "$files hand-overs to one collector: $(awk -v a="$start" -v b="$end" -v n="$files" 'BEGIN { printf "%.1f", (b - a) * 1000 / n }') ms each (whole starter process)"
wait "$collector" || true
got=$(received)
echo "the editor received $got of $((files + 1)) files"
[ "$got" -eq $((files + 1)) ]
