#!/usr/bin/env bash
# Time from the viewer's entry to its first idle event, with an empty profile: the first run
# over fresh settings and data folders (cold: the settings file, the desktop entry and the
# MIME package are written, update-mime-database runs when installed), then a second run over
# the same folders (warm: everything is there and unchanged). Each figure is the median of
# RUNS runs (default 5), each over its own fresh folders for the cold figure.
#   bench/lumivane_app/startup_idle.sh [BUILD_DIR]    (needs DISPLAY, e.g. under xvfb-run -a)
# Without BUILD_DIR it builds a Release tree in build/bench.
set -euo pipefail
build_dir=${1:-}
if [ -z "$build_dir" ]; then
  build_dir=build/bench
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
    -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON >/dev/null
  cmake --build "$build_dir" --target lumivane-startup-idle >/dev/null
fi
program="$build_dir/bench/lumivane_app/lumivane-startup-idle"
runs=${RUNS:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Prints the milliseconds of one start over the folders below $1.
start_once() {
  QORM_FOLDER_APPDATA="$1/config" QORM_FOLDER_LOCAL_APPDATA="$1/data" \
    QORM_FOLDER_TEMP="$1/tmp" XDG_RUNTIME_DIR= \
    "$program" 2>/dev/null | sed -n 's/^first idle after \([0-9.]*\) ms$/\1/p' | tail -1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cold=()
warm=()
for i in $(seq "$runs"); do
  mkdir -p "$work/$i/config" "$work/$i/data" "$work/$i/tmp"
  chmod 700 "$work/$i/tmp"
  cold+=("$(start_once "$work/$i")")
  warm+=("$(start_once "$work/$i")")
done
echo "runs: $runs"
echo "cold: $(printf '%s\n' "${cold[@]}" | median) ms (each: ${cold[*]})"
echo "warm: $(printf '%s\n' "${warm[@]}" | median) ms (each: ${warm[*]})"
