#!/usr/bin/env bash
# Simulation ticks per second with a 10^6-point path and a 2M-facet model, and the object
# tree rebuild with 1,000 objects, on Mesa llvmpipe at 1280 x 800.
#   bench/lumivane_view/simulation_ticks.sh BUILD_DIR   (needs DISPLAY, e.g. under xvfb-run -a)
# Use an optimised build (Release, no sanitizers). LP_NUM_THREADS sets llvmpipe's threads;
# SIM_TICKS the number of ticks of each run (1000 when unset). Fails (status 1) when the
# frames leave the path or the model out.
set -euo pipefail
build_dir=${1:?build folder}
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (default)}"
"$build_dir/bench/lumivane_view/lumivane-simulation-ticks"
