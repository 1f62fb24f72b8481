#!/usr/bin/env bash
# Compile and orbit frame times of the scene renderers on Mesa llvmpipe, 1280 x 800: a
# generated path of 10^6 points, a 2M-facet model, and both.
#   bench/lumivane_view/scene_frame_time.sh BUILD_DIR   (needs DISPLAY, e.g. under xvfb-run -a)
# Use an optimised build (Release, no sanitizers). LP_NUM_THREADS sets llvmpipe's rendering
# threads (default: one per CPU); the figure states it. SCENE_PATH_POINTS and SCENE_GRID_SIDE
# (facets = 2 × side²) change the sizes.
set -euo pipefail
build_dir=${1:?build folder}
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (default)}"
"$build_dir/bench/lumivane_view/lumivane-scene-frame-time"
