#!/usr/bin/env bash
# Package save and open over a generated scene (one STL model of 1,000,000 facets, stored
# twice as ASCII STL, and two paths of 1,000,000 points), each in its own process, beside
# zip and unzip of the same tree in the same run, the hand-over to the simulator host; then the
# save at each deflate level.
#   BENCH_BUILD_DIR  Release build folder (default build/bench)
#   BENCH_DATA_DIR   folder for the generated files (default: a new temporary folder)
#   BENCH_FACETS, BENCH_POINTS  sizes of the scene (default 1000000 each)
#   BENCH_LEVELS     deflate levels to compare (default "1 3 6 9"; empty skips the sweep)
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
  -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
cmake --build "$build_dir" --target lumivane-package-save lumivane-import >/dev/null

data_dir=${BENCH_DATA_DIR:-$(mktemp -d)}
facets=${BENCH_FACETS:-1000000}
points=${BENCH_POINTS:-1000000}
levels=${BENCH_LEVELS-1 3 6 9}
save="$build_dir/bench/lumivane_doc/lumivane-package-save"
import="$build_dir/bench/lumivane-import/lumivane-import"
pkg="$data_dir/scene.kqz"

. bench/support/measure.sh

echo "scene: $facets facets, 2 x $points points"
"$save" "$pkg" --facets "$facets" --points "$points"
read -r open_s open_kib < <(measure "$import" "$pkg")
"$import" "$pkg" | head -1
echo "open: ${open_s} s, peak $((open_kib / 1024)) MiB (own process)"

# The hand-over to the simulator host: the same save, then the unpacking into an import folder.
echo "hand-over (save, then unpack into the import folder):"
"$save" "$data_dir/handover.kqz" --facets "$facets" --points "$points" --handover "$data_dir/Imports" | tail -1

# The same tree with the system's zip and unzip, where they are installed.
tree="$data_dir/tree"
if ! command -v zip >/dev/null || ! command -v unzip >/dev/null; then
  echo "zip/unzip: not installed, comparison skipped"
  tree=""
fi
if [ -n "$tree" ]; then
rm -rf "$tree" && mkdir -p "$tree"
read -r unzip_s unzip_kib < <(measure unzip -q "$pkg" -d "$tree")
echo "unzip: ${unzip_s} s, peak $((unzip_kib / 1024)) MiB; tree $(du -sm "$tree" | cut -f1) MB"
for level in 1 6; do
  rm -f "$data_dir/tree.zip"
  read -r zip_s zip_kib < <(cd "$tree" && measure zip -q -r -"$level" "$data_dir/tree.zip" .)
  echo "zip -$level: ${zip_s} s, peak $((zip_kib / 1024)) MiB, size $(stat -c %s "$data_dir/tree.zip")"
done
fi

for level in $levels; do
  echo "deflate level $level:"
  "$save" "$data_dir/level.kqz" --facets "$facets" --points "$points" --level "$level" | tail -1
done
[ -n "${BENCH_DATA_DIR:-}" ] || rm -rf "$data_dir"
