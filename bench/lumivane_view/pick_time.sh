#!/usr/bin/env bash
# One object pick, one shape-entity pick and hover picks per second on Mesa llvmpipe,
# 1280 x 800, over a path of 10^6 points, a 2M-facet model and 10^5 shape entities.
#   bench/lumivane_view/pick_time.sh BUILD_DIR   (needs DISPLAY, e.g. under xvfb-run -a)
# Use an optimised build (Release, no sanitizers). PICK_PATH_POINTS, PICK_GRID_SIDE
# (facets = 2 × side²) and PICK_SHAPE_ENTITIES change the sizes.
set -euo pipefail
build_dir=${1:?build folder}
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (default)}"
"$build_dir/bench/lumivane_view/lumivane-pick-time"
