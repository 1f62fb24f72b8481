#!/usr/bin/env bash
# The editor program's start-up and batch figures, on a virtual display of its own:
#
#   bench/robot_editor/editor_startup_batch.sh BUILD_DIR [FILES] [KB]
#
# BUILD_DIR holds bench/robot_editor/editor_startup_batch_bench (a Release build gives the
# figures). With a private settings and runtime folder:
#   1. start-up to the first shown window, the median of 5 starts;
#   2. the batch run (--GOFANUCJP2EN) over FILES generated CP932 robot programs (1,000 by
#      default) of KB kilobytes each (100 by default): time and peak memory, every document
#      kept open; then a check that each file gained its marker line.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [FILES] [KB]}
files=${2:-1000}
kb=${3:-100}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program="$build/bench/robot_editor/editor_startup_batch_bench"
[ -x "$program" ] || { echo "no $program" >&2; exit 2; }

. "$root/tests/support/xvfb.sh"
qorm_xvfb_start || exit 2
export DISPLAY=":$QORM_XVFB_DISPLAY"

work=$(mktemp -d /tmp/editor-batch-bench.XXXXXX)
trap 'kill "$QORM_XVFB_PID" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data" "$work/tmp" "$work/run" "$work/files"
chmod 700 "$work/run"
export QORM_FOLDER_APPDATA="$work/config" QORM_FOLDER_LOCAL_APPDATA="$work/data"
export QORM_FOLDER_TEMP="$work/tmp" XDG_RUNTIME_DIR="$work/run"

startups=()
for _ in 1 2 3 4 5; do
  startups+=("$("$program" startup 2>/dev/null | sed -n 's/^first window \([0-9]*\) ms$/\1/p')")
done
median=$(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p)
echo "start-up to the first window: ${median} ms (median of 5: ${startups[*]})"

# One program: a header, then numbered motion lines in CP932 ("位置" is 0x88CA 0x9275),
# CR LF, up to KB kilobytes.
python3 - "$work/files" "$files" "$kb" <<'PY'
import sys, os
folder, count, kb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
lines = ["/PROG  P%d", "/ATTR", "/MN"]
body = []
n = 1
size = 0
while size < kb * 1024:
    line = "  %d:L P[%d] 100mm/sec FINE    ; 位置 %d" % (n, n, n)
    body.append(line)
    size += len(line.encode("cp932")) + 2
    n += 1
text = "\r\n".join(body) + "\r\n/END\r\n"
for i in range(count):
    with open(os.path.join(folder, "p%04d.ls" % i), "wb") as f:
        f.write(("\r\n".join(lines) % i + "\r\n" + text).encode("cp932"))
PY

args=(--GOFANUCJP2EN --)
for f in "$work"/files/*.ls; do args+=("$f"); done
result=$("$program" batch "${args[@]}" 2>/dev/null | grep '^batch' || true)
echo "batch over $files files of $kb KB: $result"
missing=$(grep -L --binary-files=text '! marker$' "$work"/files/*.ls | wc -l)
echo "files without their marker line: $missing"
