#!/usr/bin/env bash
# Simulation ticks per second with a 10^6-point path and a 2M-facet model, and the object
# tree rebuild with 1,000 objects, on Mesa llvmpipe at 1280 x 800.
#   bench/lumivane_view/simulation_ticks.sh BUILD_DIR   (needs DISPLAY, e.g. under xvfb-run -a)
# Use an optimised build (Release, no sanitizers). LP_NUM_THREADS sets llvmpipe's threads.
set -euo pipefail
build_dir=${1:?build folder}
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (default)}"
"$build_dir/bench/lumivane_view/lumivane-simulation-ticks"
