# Starting and stopping virtual X displays for the UI tests; sourced by scripts/test and by
# tests/support/display_launcher.sh.
#
# Every server listens on its Unix socket only and dies with the shell that started it
# (parent-death signal), so a test run that is killed leaves no server behind. Without
# -noreset a server resets when its last client disconnects, which gives every test case a
# clean display.

# qorm_xvfb_start: starts one server on a free display, a child of the calling shell (call it
# directly, not in a command substitution: the server dies with its parent). On success sets
# QORM_XVFB_DISPLAY (the number) and QORM_XVFB_PID and returns 0; returns 1 when Xvfb is
# missing or does not come up within 20 s.
qorm_xvfb_start() {
  command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed" >&2; return 1; }
  local number_file pid number=""
  number_file=$(mktemp "${TMPDIR:-/tmp}/qorm-xvfb.XXXXXX") || return 1
  # Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
  setpriv --pdeathsig KILL \
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number_file" </dev/null >/dev/null 2>&1 &
  pid=$!
  local tries=0
  while [ "$tries" -lt 400 ]; do
    if [ "$(wc -l <"$number_file")" -ge 1 ]; then
      number=$(head -n 1 "$number_file")
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
    tries=$((tries + 1))
  done
  rm -f "$number_file"
  if [ -z "$number" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "Xvfb did not start" >&2
    return 1
  fi
  QORM_XVFB_DISPLAY=$number
  QORM_XVFB_PID=$pid
}

# qorm_xvfb_stop PID...: stops the given servers and waits for them.
qorm_xvfb_stop() {
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}
