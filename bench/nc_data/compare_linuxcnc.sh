#!/usr/bin/env bash
# Compares our G-code reader with LinuxCNC's rs274 interpreter on one generated program:
# lines per second, peak memory and the end point of every move. Then times our reader
# alone on a second, larger program.
#
#   bench/nc_data/compare_linuxcnc.sh [LINES] [BIG_LINES]
#
# LINES defaults to 1000000, BIG_LINES to 10000000 (0 skips the big run). Builds a Release
# tree in build/bench. Installs linuxcnc-uspace (for rs274) when it is missing; it is a
# benchmark tool only and not part of the project's packages.
set -euo pipefail
cd "$(dirname "$0")/../.."

lines=${1:-1000000}
big_lines=${2:-10000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v rs274 >/dev/null 2>&1; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd=sudo
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends linuxcnc-uspace
fi

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
  -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
cmake --build build/bench --target make-nc-file lumivane-import >/dev/null

make_nc=build/bench/bench/nc_data/make-nc-file
import=build/bench/bench/lumivane-import/lumivane-import

# Runs a command, prints "<seconds> <peak KiB>" of it on stderr's last line into $2.
measure() {
  local out=$1
  shift
  /usr/bin/time -f "%e %M" -o "$out" "$@"
}

"$make_nc" "$work/prog.ngc" "$lines"
echo "program: $lines lines, $(stat -c %s "$work/prog.ngc") bytes"

measure "$work/ours.time" "$import" "$work/prog.ngc" --kind 7 --start 0,0,0 --csv "$work/ours.csv" \
  >"$work/ours.out"
measure "$work/rs274.time" rs274 -g "$work/prog.ngc" "$work/rs274.out" >/dev/null 2>&1 </dev/null

python3 - "$lines" "$work" <<'PY'
import re, sys
lines, work = int(sys.argv[1]), sys.argv[2]

def timing(name):
    seconds, kib = open(f"{work}/{name}.time").read().split()[-2:]
    return float(seconds), int(kib) / 1024

ours = []  # end points of moves: rapid, linear and arc ends
for row in open(f"{work}/ours.csv", encoding="latin-1"):
    f = row.split(",")
    if f[0] in ("R", "L", "C3"):
        ours.append(tuple(float(v) for v in f[1:4]))

theirs = []
plane = "XY"
call = re.compile(r"(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED|SELECT_PLANE)\((.*)\)")
for row in open(f"{work}/rs274.out"):
    m = call.search(row)
    if not m:
        continue
    kind, args = m.group(1), m.group(2)
    if kind == "SELECT_PLANE":
        plane = args.replace("CANON_PLANE_", "")
        continue
    v = [float(a) for a in args.split(",")]
    if kind != "ARC_FEED":
        theirs.append((v[0], v[1], v[2]))
    elif plane == "XY":
        theirs.append((v[0], v[1], v[5]))
    elif plane == "XZ":  # first axis Z, second X, the axis Y
        theirs.append((v[1], v[5], v[0]))
    else:  # YZ: first axis Y, second Z, the axis X
        theirs.append((v[5], v[0], v[1]))

worst = max((max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(ours, theirs)), default=0.0)
agree = len(ours) == len(theirs) and worst <= 1e-3
ot, om = timing("ours")
tt, tm = timing("rs274")
print(f"ours:  {ot:.2f} s, {lines / ot:,.0f} lines/s, peak {om:.0f} MiB")
print(f"rs274: {tt:.2f} s, {lines / tt:,.0f} lines/s, peak {tm:.0f} MiB")
print(f"moves: ours {len(ours)}, rs274 {len(theirs)}; largest end point difference {worst:.2e}"
      f" -> {'agree within 1e-3' if agree else 'DIFFER'}")
PY

if [ "$big_lines" -gt 0 ]; then
  "$make_nc" "$work/big.ngc" "$big_lines"
  measure "$work/big.time" "$import" "$work/big.ngc" --kind 7 --start 0,0,0 >"$work/big.out"
  read -r seconds kib <"$work/big.time"
  echo "ours on $big_lines lines ($(stat -c %s "$work/big.ngc") bytes): ${seconds} s," \
    "$(python3 -c "print(f'{$big_lines / $seconds:,.0f}')") lines/s, peak $((kib / 1024)) MiB"
  cat "$work/big.out"
fi
