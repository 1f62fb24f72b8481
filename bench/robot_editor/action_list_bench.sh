#!/usr/bin/env bash
# The action-list figures, or with MODE "filter" the text-filter figures:
#
#   bench/robot_editor/action_list_bench.sh BUILD_DIR [FILES] [KB] [MODE]
#
# BUILD_DIR holds bench/robot_editor/action_list_bench (a Release build gives the figures).
#   1. FILES generated CP932 programs (2,000 by default) of KB kilobytes (50 by default):
#      `cat` of all of them (best of three), then the ten-row list (read, detect, run,
#      encode; two runs), with the files in the page cache;
#   2. one 100,000-line text with 100,000 replacements: time and peak memory.
# MODE "filter": after `cat`, the filters 200, 202, 300 and 400 with backup and write-back
# over all files (two runs, the files made anew before each), then a Python plug-in filter
# over 200 of them.
# MODE "fanuc": the files are FANUC programs with Japanese keywords; after `cat`, the FANUC
# batch Japanese to English and then back, with backup and write-back (two rounds on as many
# threads as the processors, one on a single thread, the files made anew before each), then
# one 100,000-line program Japanese to English.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [FILES] [KB]}
files=${2:-2000}
kb=${3:-50}
mode=${4:-list}
program="$build/bench/robot_editor/action_list_bench"
[ -x "$program" ] || { echo "no $program" >&2; exit 2; }

work=$(mktemp -d /tmp/action-list-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
make=make
[ "$mode" = fanuc ] && make=fanuc-make
"$program" "$make" "$work/files" "$files" "$kb"

# The best of three runs of `cat` (wall and processor time), then the best of two runs of the
# list (warm page cache).
cat "$work"/files/* >/dev/null
best=""
bestCpu=""
TIMEFORMAT="%R %U %S"
for _ in 1 2 3; do
  read -r wall user sys < <({ time cat "$work"/files/* >/dev/null; } 2>&1)
  best=$(awk -v t="$wall" -v b="$best" 'BEGIN { if (b == "" || t < b) b = t; printf "%.2f", b }')
  bestCpu=$(awk -v t="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" -v b="$bestCpu" \
    'BEGIN { if (b == "" || t < b) b = t; printf "%.2f", b }')
done
echo "cat: $best s, cpu $bestCpu s (best of 3)"
if [ "$mode" = fanuc ]; then
  # Two rounds on threads chosen by the processors, then one on a single thread.
  for threads in 0 0 1; do
    rm -rf "$work/files"
    "$program" fanuc-make "$work/files" "$files" "$kb" >/dev/null
    # Written out first, so the batch's own writes do not wait for the generator's.
    sync
    cat "$work"/files/* >/dev/null
    "$program" fanuc "$work/files" 0 "$threads"
    "$program" fanuc "$work/files" 1 "$threads"
  done
  "$program" fanuc-big
  exit 0
fi
if [ "$mode" = filter ]; then
  for _ in 1 2; do
    rm -rf "$work/files"
    "$program" make "$work/files" "$files" "$kb" >/dev/null
    cat "$work"/files/* >/dev/null
    "$program" filter "$work/files"
  done
  rm -rf "$work/files"
  "$program" make "$work/files" "$files" "$kb" >/dev/null
  "$program" plugin "$work/files" 200
  exit 0
fi
"$program" files "$work/files"
"$program" files "$work/files"
"$program" big
