# Timing of one command for the comparison scripts; sourced.

# measure COMMAND...: runs the command, discarding its output; prints "<seconds> <peak KiB>"
# (the wall time and the command's resident high-water mark).
measure() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
elapsed = time.monotonic() - start
print(f"{elapsed:.3f} {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss}")
PY
}
