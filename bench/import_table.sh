#!/usr/bin/env bash
# The import table: every reader of lumivane-import on a large generated file, against the
# plain read of the same bytes (`wc -l` for programs, `cat` for meshes and path files) and,
# where one exists on Debian, another reader of the format: LinuxCNC's `rs274` for G-code
# (package linuxcnc-uspace) and numpy-stl for STL (package python3-stl, which scripts/setup
# installs).
#
#   bench/import_table.sh LUMIVANE_IMPORT [GENERATOR_BUILD_DIR]
#
# LUMIVANE_IMPORT is the binary to time, so that two builds ("before" and "after") run on
# the same files. The files are written by make-nc-file, make-robot-program, make-stl and
# make-path-file of GENERATOR_BUILD_DIR (default: build/bench of this tree, configured and
# built here as Release). They depend only on their size, so a kept data folder is reused.
#
# Environment:
#   BENCH_DATA_DIR  folder of the generated files, kept (default: a temporary folder, removed)
#   BENCH_RUNS      timed runs of each command (default 5; the median is shown)
#   BENCH_ROWS      space-separated row names to run (default all; see `rows` below)
#   BENCH_PLAIN_SECONDS  about how long one timed run of the plain read lasts (default 1)
#
# Each command is run once to warm the page cache and then BENCH_RUNS times, each timed whole
# with /usr/bin/time -f '%e %U %S %M'; every figure is the median of its runs. The plain read
# (`wc -l`, `cat`) takes a few hundredths of a second, about /usr/bin/time's resolution, so
# each of its timed runs is a loop of P passes over the same files in one shell, timed whole
# and divided by P (wall and CPU; each pass is a whole process, as ours is): P is chosen from
# the warm-up pass, timed with bash's $EPOCHREALTIME, so that a run lasts about a second
# (BENCH_PLAIN_SECONDS), at most 200 passes; the table shows P. Ratios are of
# wall time; CPU is user + system. The memory rule: peak resident <= R + F + 64 MiB, with R
# the bytes the returned objects hold (lumivane-import's held_bytes line: points x
# sizeof(PathPoint), facets x 48, 4 per float of the built drawing arrays) and F the size of
# the files read. A missing comparison tool leaves its column empty and is named below the
# table with the package that provides it; nothing is installed here.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bench/import_table.sh LUMIVANE_IMPORT [GENERATOR_BUILD_DIR]" >&2
  exit 2
fi
import=$(realpath "$1")
[ -x "$import" ] || { echo "import_table: $1 is not an executable" >&2; exit 2; }
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-5}
if [ -n "${2:-}" ]; then
  gen=$2
else
  gen=build/bench
  cmake -S . -B "$gen" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
    -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
  cmake --build "$gen" --target make-nc-file make-robot-program make-stl make-path-file >/dev/null
fi
make_nc=$gen/bench/nc_data/make-nc-file
make_robot=$gen/bench/robot_import/make-robot-program
make_stl=$gen/bench/lumivane-import/make-stl
make_path=$gen/bench/lumivane_scene/make-path-file

if [ -n "${BENCH_DATA_DIR:-}" ]; then
  data=$BENCH_DATA_DIR
  mkdir -p "$data"
else
  data=$(mktemp -d)
fi
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
  [ -n "${BENCH_DATA_DIR:-}" ] || rm -rf "$data"
}
trap cleanup EXIT

# The comparison tools; a missing one is reported, not installed.
notes=()
rs274=$(command -v rs274 || true)
[ -n "$rs274" ] || notes+=("rs274 column skipped: not installed (apt-get install linuxcnc-uspace)")
numpy_python=""
for candidate in /usr/bin/python3 python3; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c 'from stl import mesh' 2>/dev/null
  then
    numpy_python=$(command -v "$candidate")
    break
  fi
done
[ -n "$numpy_python" ] ||
  notes+=("numpy-stl column skipped: not installed (apt-get install python3-stl)")

# Each generated file is written under a temporary name and renamed when complete, so a
# kept data folder holds only whole files.
robot_file() {  # FAMILY LINES OUT
  local family=$1 lines=$2 out=$3
  [ -s "$out" ] && return 0
  local stem=${out%.*} ext=${out##*.}
  "$make_robot" "$family" "$lines" "$stem.part.$ext"
  if [ "$family" = krl ]; then mv "$stem.part.dat" "$stem.dat"; fi
  mv "$stem.part.$ext" "$out"
}

# Times a command: one warm-up run, then $runs timed ones. Sets wall, cpu (seconds) and kib
# (peak resident, KiB) to the medians, and status to the exit status of the last run.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() {
  local times=$work/times
  : >"$times"
  "$@" >/dev/null 2>&1 </dev/null || true
  status=0
  for ((i = 0; i < runs; ++i)); do
    status=0
    /usr/bin/time -f '%e %U %S %M' -o "$work/one" "$@" >/dev/null 2>"$work/stderr" </dev/null ||
      status=$?
    tail -n 1 "$work/one" >>"$times"
  done
  wall=$(awk '{ print $1 }' "$times" | median)
  cpu=$(awk '{ print $2 + $3 }' "$times" | median)
  kib=$(awk '{ print $4 }' "$times" | median)
}

# Times the plain read: a warm-up pass timed with $EPOCHREALTIME gives the passes P for a run
# of about BENCH_PLAIN_SECONDS; each of the $runs timed runs is a loop of P passes, timed whole.
# Sets wall and cpu to the medians per pass, and passes to P.
measure_plain() {
  local times=$work/times target=${BENCH_PLAIN_SECONDS:-1}
  : >"$times"
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 </dev/null || true
  local t1=$EPOCHREALTIME
  passes=$(awk -v a="$t0" -v b="$t1" -v t="$target" \
    'BEGIN { d = b - a; p = d > 0 ? int(t / d + 0.5) : 200; print (p < 1 ? 1 : (p > 200 ? 200 : p)) }')
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -f '%e %U %S' -o "$work/one" \
      sh -c 'n=$1; shift; i=0; while [ "$i" -lt "$n" ]; do "$@" >/dev/null; i=$((i + 1)); done' \
      plain "$passes" "$@" </dev/null 2>"$work/stderr" || true
    tail -n 1 "$work/one" >>"$times"
  done
  wall=$(awk -v p="$passes" '{ print $1 / p }' "$times" | median)
  cpu=$(awk -v p="$passes" '{ print ($2 + $3) / p }' "$times" | median)
}

# One table row: NAME GOAL_BASE GOAL_OTHER BASE_TOOL OTHER_TOOL FILES -- OURS_ARGS
#   GOAL_BASE   the largest ratio ours / base ("20"), GOAL_OTHER the least ratio other / ours
#   ("20" faster; "-" no goal); BASE_TOOL wc or cat; OTHER_TOOL rs274, numpy or -; FILES the
#   files read (the first is the one given to lumivane-import); OURS_ARGS after "--".
row() {
  local name=$1 goal_base=$2 goal_other=$3 base_tool=$4 other_tool=$5
  shift 5
  local files=()
  while [ "$1" != "--" ]; do
    files+=("$1")
    shift
  done
  shift
  local main=${files[0]}
  local bytes
  bytes=$(cat "${files[@]}" | wc -c)
  for f in "${files[@]}"; do cat "$f" >/dev/null; done

  # R from one run of our reader (its held_bytes line).
  local held
  held=$("$import" "$main" "$@" 2>/dev/null | awk -F'[= ]' '/^held_bytes=/ { print $2 }' ||
    true)
  held=${held:-?}

  measure "$import" "$main" "$@"
  local o_wall=$wall o_cpu=$cpu o_kib=$kib o_status=$status
  if [ "$base_tool" = wc ]; then
    measure_plain wc -l "${files[@]}"
  else
    measure_plain cat "${files[@]}"
  fi
  local b_wall=$wall b_cpu=$cpu
  local x_wall="" x_cpu="" x_label=""
  case $other_tool in
    rs274)
      if [ -n "$rs274" ]; then
        measure "$rs274" -g "$main" "$work/rs274.out"
        x_wall=$wall x_cpu=$cpu x_label=rs274
      fi
      ;;
    numpy)
      if [ -n "$numpy_python" ]; then
        measure "$numpy_python" -c 'import sys; from stl import mesh; mesh.Mesh.from_file(sys.argv[1])' \
          "$main"
        x_wall=$wall x_cpu=$cpu x_label=numpy-stl
      fi
      ;;
  esac

  awk -v name="$name" -v bytes="$bytes" -v held="$held" -v ow="$o_wall" -v oc="$o_cpu" \
    -v ok="$o_kib" -v os="$o_status" -v bt="$base_tool" -v bw="$b_wall" -v bc="$b_cpu" \
    -v gb="$goal_base" -v go="$goal_other" -v xl="$x_label" -v bp="$passes" -v xw="$x_wall" -v xc="$x_cpu" '
    function mib(b) { return sprintf("%.0f", b / 1048576) }
    BEGIN {
      ours = sprintf("%.2f s (CPU %.2f)", ow, oc)
      if (os != 0) ours = ours " EXIT " os
      peak = ok * 1024
      if (held == "?") {
        rule = "R ?"; verdict = "?"
      } else {
        limit = held + bytes + 64 * 1048576
        rule = mib(held) " + " mib(bytes) " + 64 = " mib(limit) " MiB"
        verdict = peak <= limit ? "ok" : "OVER"
      }
      base = sprintf("%s %.4f s (CPU %.3f; %d passes)", bt == "wc" ? "wc -l" : "cat", bw, bc, bp)
      if (bw > 0) {
        r = ow / bw
        base_ratio = sprintf(r < 100 ? "%.1fx" : "%.0fx", r)
        base_goal = sprintf("<= %sx %s", gb, r <= gb ? "met" : "MISSED")
      } else {
        base_ratio = "-"; base_goal = sprintf("<= %sx ?", gb)
      }
      other = "-"; other_ratio = "-"; other_goal = "-"
      if (xl != "") {
        other = sprintf("%s %.2f s (CPU %.2f)", xl, xw, xc)
        if (ow > 0 && xw > 0) {
          s = xw / ow
          other_ratio = s >= 1 ? sprintf("%.1fx faster", s) : sprintf("%.1fx slower", 1 / s)
          if (go != "-") other_goal = sprintf(">= %sx faster %s", go, s >= go ? "met" : "MISSED")
        }
      } else if (go != "-") {
        other_goal = sprintf(">= %sx faster (no tool)", go)
      }
      printf "| %s | %s MiB | %s | %s MiB | %s | %s | %s | %s, %s | %s | %s, %s |\n",
        name, mib(bytes), ours, mib(peak), rule, verdict, base, base_ratio, base_goal, other,
        other_ratio, other_goal
    }'
}

# The rows, their files and their goals.
rows=${BENCH_ROWS:-"gcode6 gcode7 fanuc krl yaskawa abb kawasaki otc denso kuka-cnc stl-binary stl-ascii path"}
declare -A robot_ext=([fanuc]=ls [krl]=src [yaskawa]=jbi [abb]=mod [kawasaki]=pg [otc]=010
  [denso]=pac [kuka-cnc]=cnc)

echo "# import table: $(date -u '+%Y-%m-%d %H:%M UTC'), $(uptime | sed 's/.*load/load/')"
echo "# lumivane-import: $import; $runs timed runs per command, medians; data: $data"
echo "| file | F | ours: wall (CPU) | peak | rule R + F + 64 MiB | memory | plain read | ours / plain, goal | other reader | other / ours, goal |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for r in $rows; do
  case $r in
    gcode6)
      if [ ! -s "$data/gcode_1e6.ngc" ]; then
        "$make_nc" "$data/gcode_1e6.ngc.part" 1000000 >/dev/null
        mv "$data/gcode_1e6.ngc.part" "$data/gcode_1e6.ngc"
      fi
      row "G-code, 10^6 lines" 20 20 wc rs274 "$data/gcode_1e6.ngc" -- --kind 7 --start 0,0,0
      ;;
    gcode7)
      if [ ! -s "$data/gcode_1e7.ngc" ]; then
        "$make_nc" "$data/gcode_1e7.ngc.part" 10000000 >/dev/null
        mv "$data/gcode_1e7.ngc.part" "$data/gcode_1e7.ngc"
      fi
      row "G-code, 10^7 lines" 20 - wc - "$data/gcode_1e7.ngc" -- --kind 7 --start 0,0,0
      ;;
    fanuc | krl | yaskawa | abb | kawasaki | otc | denso | kuka-cnc)
      file=$data/${r}_1e6.${robot_ext[$r]}
      robot_file "$r" 1000000 "$file"
      files=("$file")
      [ "$r" != krl ] || files+=("${file%.*}.dat")
      args=()
      [ "$r" != kuka-cnc ] || args=(--kind 9)
      row "$r, 10^6 lines" 20 - wc - "${files[@]}" -- "${args[@]}"
      ;;
    stl-binary)
      if [ ! -s "$data/binary_2m.stl" ]; then
        "$make_stl" "$data/binary_2m.part.stl" 2000000 >/dev/null
        mv "$data/binary_2m.part.stl" "$data/binary_2m.stl"
      fi
      row "binary STL, 2M facets" 4 4 cat numpy "$data/binary_2m.stl" --
      ;;
    stl-ascii)
      if [ ! -s "$data/ascii_500k.stl" ]; then
        "$make_stl" "$data/ascii_500k.part.stl" 500000 --ascii >/dev/null
        mv "$data/ascii_500k.part.stl" "$data/ascii_500k.stl"
      fi
      row "ASCII STL, 500k facets" 8 4 cat numpy "$data/ascii_500k.stl" --
      ;;
    path)
      if [ ! -s "$data/points_1e6.path" ]; then
        "$make_path" "$data/points_1e6.part.path" 1000000 >/dev/null
        mv "$data/points_1e6.part.path" "$data/points_1e6.path"
      fi
      row "path file, 10^6 points" 20 - cat - "$data/points_1e6.path" --
      ;;
    *)
      echo "import_table: no row $r" >&2
      exit 2
      ;;
  esac
done
for note in "${notes[@]}"; do echo "# $note"; done
echo "# $(uptime | sed 's/.*load/load/') at the end"
