#!/usr/bin/env bash
# The viewer's plug-in host in an optimised build: time per lvAddLinearPoint call over 10^6
# calls from one plug-in, and the start-up with 50 plug-ins (interpreter start, then the
# load). Each figure is printed for RUNS runs (default 3).
#   bench/lumivane_plugins/plugin_bench.sh [BUILD_DIR]
# Without BUILD_DIR it builds a Release tree in build/bench.
set -euo pipefail
build_dir=${1:-}
if [ -z "$build_dir" ]; then
  build_dir=build/bench
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
    -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON >/dev/null
  cmake --build "$build_dir" --target lumivane-plugin-bench >/dev/null
fi
for i in $(seq "${RUNS:-3}"); do
  "$build_dir/bench/lumivane_plugins/lumivane-plugin-bench" "${CALLS:-1000000}" "${PLUGINS:-50}"
done
