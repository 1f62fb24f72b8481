#!/usr/bin/env bash
# Builds the Release configuration with the tests, as a packager or a benchmark run builds it,
# and fails on any compiler warning: GCC warns about some code only when it optimises (-O2,
# -O3: format truncation, restrict, maybe-uninitialized), which the Debug test build never
# shows. Every header is compiled on its own as well (scripts/check_headers), since this
# build, unlike the test build, compiles each source alone.
#
# Usage: bench/ci/release_build.sh [BUILD_DIR]   (default build/release-check)
# Prints the time of each step. A cold build costs about 45 core-minutes; ccache serves a
# second run.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build_dir=${1:-build/release-check}
jobs=$(nproc)

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

start=$SECONDS
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_BUILD_TESTS=ON \
  -DQORM_BUILD_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
configured=$SECONDS
cmake --build "$build_dir" -j "$jobs"
built=$SECONDS
scripts/check_headers --build-dir "$build_dir" -j "$jobs"
checked=$SECONDS

echo "== release_build: configure $((configured - start)) s, build $((built - configured)) s," \
  "headers $((checked - built)) s"
