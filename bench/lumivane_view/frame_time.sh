#!/usr/bin/env bash
# Frame time of the 3D view on Mesa llvmpipe, 1280 x 800.
#   bench/lumivane_view/frame_time.sh BUILD_DIR      (needs DISPLAY, e.g. under xvfb-run -a)
# LP_NUM_THREADS sets llvmpipe's rendering threads (default: one per CPU); the figure states it.
set -euo pipefail
build_dir=${1:?build folder}
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (default)}"
"$build_dir/bench/lumivane_view/lumivane-frame-time"
