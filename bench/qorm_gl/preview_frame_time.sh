#!/usr/bin/env bash
# Tool preview on Mesa llvmpipe, 800 x 600: AddMesh, the first frame (list compile) and a later
# frame for a generated mesh of 500,000 facets.
#   bench/qorm_gl/preview_frame_time.sh BUILD_DIR [FACETS]   (needs DISPLAY, e.g. xvfb-run -a)
# LP_NUM_THREADS sets llvmpipe's rendering threads (default: one per CPU); the figure states it.
set -euo pipefail
build_dir=${1:?build folder}
echo "llvmpipe threads: ${LP_NUM_THREADS:-$(nproc) (default)}"
"$build_dir/bench/qorm_gl/qorm-preview-frame-time" "${2:-500000}"
