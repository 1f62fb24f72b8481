#!/usr/bin/env bash
# Reads a generated 2,000,000-facet binary STL and a 500,000-facet ASCII STL with
# lumivane-import and with `assimp info` in the same run, and prints for each reader the
# wall time, MB/s, peak memory and the time ratio assimp / lumivane-import.
#   BENCH_BUILD_DIR  Release build folder (default build/bench)
#   BENCH_DATA_DIR   folder for the generated files (default: a new temporary folder)
# Installs assimp-utils when it is missing (the only place that does).
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v assimp >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y assimp-utils >/dev/null || { apt-get update && apt-get install -y assimp-utils; }
  else
    sudo apt-get install -y assimp-utils
  fi
fi

build_dir=${BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
  -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
cmake --build "$build_dir" --target lumivane-import make-stl >/dev/null

data_dir=${BENCH_DATA_DIR:-$(mktemp -d)}
"$build_dir/bench/lumivane-import/make-stl" "$data_dir/binary_2m.stl" 2000000
"$build_dir/bench/lumivane-import/make-stl" "$data_dir/ascii_500k.stl" 500000 --ascii

. bench/support/measure.sh

for file in binary_2m.stl ascii_500k.stl; do
  path="$data_dir/$file"
  mb=$(python3 -c "import os,sys; print(os.path.getsize(sys.argv[1]) / 1e6)" "$path")
  "$build_dir/bench/lumivane-import/lumivane-import" "$path" | head -1
  read -r ours_s ours_kib < <(measure "$build_dir/bench/lumivane-import/lumivane-import" "$path")
  read -r assimp_s assimp_kib < <(measure assimp info "$path")
  python3 - "$file" "$mb" "$ours_s" "$ours_kib" "$assimp_s" "$assimp_kib" <<'PY'
import sys
name, mb, os_, ok, as_, ak = sys.argv[1], float(sys.argv[2]), *map(float, sys.argv[3:])
print(f"{name}: {mb:.1f} MB")
print(f"  lumivane-import {os_:.3f} s  {mb / os_:.0f} MB/s  peak {ok / 1024:.0f} MiB")
print(f"  assimp info     {as_:.3f} s  {mb / as_:.0f} MB/s  peak {ak / 1024:.0f} MiB")
print(f"  ratio assimp/lumivane-import time {as_ / os_:.2f}, peak memory {ak / ok:.2f}")
PY
done
[ -n "${BENCH_DATA_DIR:-}" ] || rm -rf "$data_dir"
