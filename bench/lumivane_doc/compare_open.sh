#!/usr/bin/env bash
# Opens a generated path file of 1,000,000 points through the viewer's document
# (lumivane-open) and reads the same file with the reader alone (lumivane-import), and prints
# each one's wall time and peak memory, and the ratios document / reader.
#   BENCH_BUILD_DIR  Release build folder (default build/bench)
#   BENCH_DATA_DIR   folder for the generated file (default: a new temporary folder)
#   BENCH_POINTS     points of the generated path (default 1000000)
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
  -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
cmake --build "$build_dir" --target lumivane-open lumivane-import make-path-file >/dev/null

data_dir=${BENCH_DATA_DIR:-$(mktemp -d)}
points=${BENCH_POINTS:-1000000}
file="$data_dir/generated.path"
"$build_dir/bench/lumivane_scene/make-path-file" "$file" "$points" >/dev/null

. bench/support/measure.sh

mb=$(python3 -c "import os,sys; print(os.path.getsize(sys.argv[1]) / 1e6)" "$file")
"$build_dir/bench/lumivane_doc/lumivane-open" "$file" | head -1
read -r doc_s doc_kib < <(measure "$build_dir/bench/lumivane_doc/lumivane-open" "$file")
read -r reader_s reader_kib < <(measure "$build_dir/bench/lumivane-import/lumivane-import" "$file")
python3 - "$points" "$mb" "$doc_s" "$doc_kib" "$reader_s" "$reader_kib" <<'PY'
import sys
points, mb = int(sys.argv[1]), float(sys.argv[2])
ds, dk, rs, rk = map(float, sys.argv[3:])
print(f"generated.path: {points} points, {mb:.1f} MB")
print(f"  document (lumivane-open) {ds:.3f} s  peak {dk / 1024:.0f} MiB")
print(f"  reader (lumivane-import) {rs:.3f} s  peak {rk / 1024:.0f} MiB")
print(f"  ratio document/reader time {ds / rs:.2f}, peak memory {dk / rk:.2f}")
PY
[ -n "${BENCH_DATA_DIR:-}" ] || rm -rf "$data_dir"
