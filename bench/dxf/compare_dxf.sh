#!/usr/bin/env bash
# Converts a generated 100,000-entity DXF drawing to shape layers with lumivane-import and
# reads the same file with ezdxf in the same run; prints for each the wall time and the peak
# memory, and the time ratio ezdxf / lumivane-import.
#   BENCH_BUILD_DIR  Release build folder (default build/bench)
#   BENCH_DATA_DIR   folder for the generated file (default: a new temporary folder)
#   DXF_ENTITIES     entities of the generated drawing (default 100000)
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORM_SANITIZE= \
  -DQORM_BUILD_TESTS=OFF -DQORM_BUILD_BENCH=ON -DQORM_BUILD_UI=OFF >/dev/null
cmake --build "$build_dir" --target lumivane-import make-dxf >/dev/null

data_dir=${BENCH_DATA_DIR:-$(mktemp -d)}
file="$data_dir/generated.dxf"
"$build_dir/bench/dxf/make-dxf" "$file" "${DXF_ENTITIES:-100000}"
echo "file: $file ($(du -h "$file" | cut -f1))"

# Runs a command; prints its last output line, then "<seconds> <peak KiB>".
measure() {
  /usr/bin/python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
out = subprocess.run(sys.argv[1:], check=True, capture_output=True, text=True).stdout
elapsed = time.monotonic() - start
print(out.strip().splitlines()[-1])
print(f"{elapsed:.3f} {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss}")
PY
}

ezdxf_reader='
import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
counts = collections.Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())
print("layers=%d entities=%d" % (len({l for l, _ in counts}), sum(counts.values())))
'
read -r ours_line < <(measure "$build_dir/bench/lumivane-import/lumivane-import" "$file" | tail -1)
read -r ezdxf_line < <(measure /usr/bin/python3 -c "$ezdxf_reader" "$file" | tail -1)
read -r ours_s ours_kib <<<"$ours_line"
read -r ezdxf_s ezdxf_kib <<<"$ezdxf_line"
printf "lumivane-import: %ss, peak %d MiB\n" "$ours_s" $((ours_kib / 1024))
printf "ezdxf readfile:  %ss, peak %d MiB\n" "$ezdxf_s" $((ezdxf_kib / 1024))
/usr/bin/python3 -c "print('time ratio ezdxf / lumivane-import: %.1f' % ($ezdxf_s / $ours_s))"
