#!/usr/bin/env bash
# Checks that a change to the readers leaves their results as they were: builds
# lumivane-import (Release) at START_COMMIT in a temporary git worktree and from this tree,
# runs both on the same files and compares, byte for byte, the exit status, the standard
# output without its timing and memory lines (those holding "time=", and held_bytes), the
# --csv file and the --dump file.
#
#   bench/import_results_check.sh START_COMMIT [ALLOW_FILE]
#
# The files: every fixture under tests/data that lumivane-import reads (path, APT, G-code,
# KUKA CNC, the robot families, STL, .model, .extrude and tool files), every file under
# ../shared/corpus (CORPUS_DIR), and generated files of 10^5 lines of G-code, KUKA CNC and
# each robot family, a 10^5-point path file and 10^4-facet binary and ASCII STL meshes
# (written by this tree's generators). G-code and KUKA CNC files are read with --kind 7 and
# --kind 9, tool files with --tool, the rest by extension. Meshes are compared by --dump
# alone (lumivane-import reads models only without --csv). When the new lumivane-import
# knows --chunk, it runs on each file once per way of cutting the line readers' text: the
# default, on one thread, and chunks of 1 line, 7 lines and 64 KiB; each run must match the
# old one.
#
# ALLOW_FILE names files whose results may differ (a mend applies to them): one shell
# pattern per line, matched against the names printed below (tests/data/..., corpus/...,
# generated/...); '#' starts a comment. Their differences are printed as "allowed".
#
# lumivane-import must know --dump at START_COMMIT; when it does not, this tree's
# bench/lumivane-import/lumivane_import.cpp is copied over the old one before building
# (which builds only while the headers it includes exist there under the same names).
#
# Environment:
#   OLD_IMPORT, NEW_IMPORT  lumivane-import binaries to use instead of building them
#   NEW_BUILD_DIR           build folder of this tree (default build/check, Release)
#   CORPUS_DIR              the shared corpus (default ../shared/corpus beside the checkout's
#                           parent folder, else /work/shared/corpus)
#   JOBS                    parallel build jobs (default 6)
# Exit status: 0 no difference outside the allow-list, 1 a difference, 2 bad arguments or a
# failed build.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bench/import_results_check.sh START_COMMIT [ALLOW_FILE]" >&2
  exit 2
fi
start=$1
allow_file=${2:-}
[ -z "$allow_file" ] || allow_file=$(realpath "$allow_file")
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-6}

work=$(mktemp -d)
old_tree=""
cleanup() {
  if [ -n "$old_tree" ]; then git -C "$root" worktree remove --force "$old_tree" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

configure_and_build() {  # SOURCE BUILD TARGET...
  local source=$1 build=$2
  shift 2
  (
    export CCACHE_BASEDIR=$source CCACHE_NOHASHDIR=1
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
      -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
    nice -n 10 cmake --build "$build" -j "$jobs" --target "$@" >"$build/check-build.log" 2>&1
  ) || {
    echo "import_results_check: build in $build failed, see $build/check-build.log" >&2
    exit 2
  }
}

# The two binaries and this tree's generators.
new_build=${NEW_BUILD_DIR:-build/check}
generators=(make-nc-file make-robot-program make-stl make-path-file)
if [ -n "${NEW_IMPORT:-}" ]; then
  new_import=$(realpath "$NEW_IMPORT")
  configure_and_build "$root" "$new_build" "${generators[@]}"
else
  configure_and_build "$root" "$new_build" lumivane-import "${generators[@]}"
  new_import=$root/$new_build/bench/lumivane-import/lumivane-import
fi
if [ -n "${OLD_IMPORT:-}" ]; then
  old_import=$(realpath "$OLD_IMPORT")
else
  commit=$(git rev-parse --verify "$start^{commit}") || {
    echo "import_results_check: no commit $start" >&2
    exit 2
  }
  old_tree=$work/old
  git worktree add --detach "$old_tree" "$commit" >/dev/null 2>&1
  if ! grep -q -- '"dump"' "$old_tree/bench/lumivane-import/lumivane_import.cpp"; then
    echo "# $start has no --dump: building it with this tree's lumivane_import.cpp"
    cp bench/lumivane-import/lumivane_import.cpp "$old_tree/bench/lumivane-import/"
  fi
  # build/rel, as deep as this tree's build folder, so that ccache reuses equal objects.
  configure_and_build "$old_tree" "$old_tree/build/rel" lumivane-import
  old_import=$old_tree/build/rel/bench/lumivane-import/lumivane-import
fi
echo "# old: $old_import ($start)"
echo "# new: $new_import ($(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ', with changes'))"

# The generated files.
gen=$work/generated
mkdir -p "$gen"
bin=$new_build/bench
"$bin/nc_data/make-nc-file" "$gen/gcode.ngc" 100000 >/dev/null
declare -A robot_ext=([fanuc]=ls [krl]=src [yaskawa]=jbi [abb]=mod [kawasaki]=pg [otc]=010
  [denso]=pac [kuka-cnc]=cnc)
for family in "${!robot_ext[@]}"; do
  "$bin/robot_import/make-robot-program" "$family" 100000 "$gen/$family.${robot_ext[$family]}"
done
"$bin/lumivane-import/make-stl" "$gen/binary.stl" 10000 >/dev/null
"$bin/lumivane-import/make-stl" "$gen/ascii.stl" 10000 --ascii >/dev/null
"$bin/lumivane_scene/make-path-file" "$gen/points.path" 100000 >/dev/null

# The arguments lumivane-import takes for a file, by its folder and extension; "skip" for a
# file it does not read (a KRL .dat is read with its .src).
arguments_for() {
  local name=$1
  case $name in
    */nc/* | */gcode/* | generated/gcode.*) echo "--kind 7" ;;
    */kuka_cnc/* | */kuka-cnc/* | generated/kuka-cnc.*) echo "--kind 9" ;;
    */tool/*) echo "--tool" ;;
    *.[dD][aA][tT]) echo "skip" ;;
    *) echo "" ;;
  esac
}
is_model() {
  case $1 in
    *.[sS][tT][lL] | *.[mM][oO][dD][eE][lL] | *.[eE][xX][tT][rR][uU][dD][eE] | */tool/*) return 0 ;;
    *) return 1 ;;
  esac
}

allowed() {
  local name=$1 pattern
  [ -n "$allow_file" ] || return 1
  while IFS= read -r pattern || [ -n "$pattern" ]; do
    pattern=${pattern%%#*}
    pattern=$(echo "$pattern" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
    [ -n "$pattern" ] || continue
    # shellcheck disable=SC2053  # the pattern is meant to match as a pattern
    [[ $name == $pattern ]] && return 0
  done <"$allow_file"
  return 1
}

# Runs one binary on a file into the folder OUT: status, filtered stdout, csv, dump.
run_one() {  # BINARY FILE OUT ARGS...
  local binary=$1 file=$2 out=$3
  shift 3
  mkdir -p "$out"
  local extra=(--dump "$out/dump")
  is_model "$file" || extra+=(--csv "$out/csv")
  local status=0
  timeout 600 "$binary" "$file" "$@" "${extra[@]}" >"$out/stdout.raw" 2>/dev/null </dev/null ||
    status=$?
  echo "$status" >"$out/status"
  grep -v -e 'time=' -e '^held_bytes=' "$out/stdout.raw" >"$out/stdout" || true
}

# name<TAB>path for every file to check.
{
  for folder in path apt nc kuka_cnc fanuc krl yaskawa abb kawasaki otc denso stl model \
    extrude tool; do
    [ -d "tests/data/$folder" ] || continue
    find "tests/data/$folder" -type f | sort | while IFS= read -r f; do
      printf '%s\t%s\n' "$f" "$root/$f"
    done
  done
  corpus=${CORPUS_DIR:-}
  if [ -z "$corpus" ]; then
    corpus=$(realpath -m "$root/../../shared/corpus")
    [ -d "$corpus" ] || corpus=/work/shared/corpus
  fi
  if [ -d "$corpus" ]; then
    find "$corpus" -type f ! -name SOURCES.md | sort | while IFS= read -r f; do
      printf 'corpus/%s\t%s\n' "${f#"$corpus"/}" "$f"
    done
  else
    echo "# no corpus at $corpus" >&2
  fi
  find "$gen" -type f ! -name '*.dat' | sort | while IFS= read -r f; do
    printf 'generated/%s\t%s\n' "${f#"$gen"/}" "$f"
  done
} >"$work/files"

# The ways the new binary cuts the line readers' text; each run is compared with the old one.
variants=("")
usage=$("$new_import" 2>&1 </dev/null || true)
if [[ $usage == *--chunk* ]]; then
  variants=("" "--threads 1" "--chunk 1" "--chunk 7" "--chunk 64KiB")
fi
echo "# new runs: ${#variants[@]} per file (${variants[*]:1})"

checked=0
differ=0
allowed_count=0
index=0
while IFS=$'\t' read -r name file; do
  args=$(arguments_for "$name")
  [ "$args" != skip ] || continue
  index=$((index + 1))
  # shellcheck disable=SC2086  # the arguments are words
  run_one "$old_import" "$file" "$work/out/$index/old" $args
  for variant in "${variants[@]}"; do
    # shellcheck disable=SC2086
    run_one "$new_import" "$file" "$work/out/$index/new" $args $variant
    checked=$((checked + 1))
    what=()
    for part in status stdout csv dump; do
      old=$work/out/$index/old/$part new=$work/out/$index/new/$part
      if [ -e "$old" ] || [ -e "$new" ]; then
        if [ ! -e "$old" ] || [ ! -e "$new" ] || ! cmp -s "$old" "$new"; then what+=("$part"); fi
      fi
    done
    label=$name${variant:+ ($variant)}
    if [ ${#what[@]} -gt 0 ]; then
      if allowed "$name"; then
        allowed_count=$((allowed_count + 1))
        echo "allowed  $label: ${what[*]}"
      else
        differ=$((differ + 1))
        echo "DIFFERS  $label: ${what[*]} (exit $(cat "$work/out/$index/old/status") ->" \
          "$(cat "$work/out/$index/new/status"))"
        if [[ " ${what[*]} " == *" stdout "* ]]; then
          { diff "$work/out/$index/old/stdout" "$work/out/$index/new/stdout" || true; } |
            sed 's/^/    /' | head -n 6
        fi
      fi
    fi
    rm -rf "$work/out/$index/new"
  done
  rm -rf "$work/out/$index"
done <"$work/files"

echo "# $checked runs checked: $differ differ, $allowed_count differ as allowed"
[ "$differ" -eq 0 ]
