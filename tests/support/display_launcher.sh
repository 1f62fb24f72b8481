#!/usr/bin/env bash
# Runs a UI test executable on a virtual display of its own:
#   display_launcher.sh EXECUTABLE [ARGS...]
# Under ctest with a resource spec (scripts/test), the display is the one ctest allocated
# (CTEST_RESOURCE_GROUP_0_DISPLAYS = "id:<n>,slots:1"). Otherwise (plain ctest, or typed by
# hand) it starts its own Xvfb and stops it whatever the outcome. Listing the tests needs no
# display. An inherited DISPLAY is never used, so no window opens on a desktop. Sanitizer
# reports are symbolized after the fact (see sanitizer_symbols.sh).
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 EXECUTABLE [ARGS...]" >&2
  exit 2
fi

unset DISPLAY WAYLAND_DISPLAY

# Start-up probes the cases do not use, each a large part of a short case's CPU time: GDK's
# OpenGL probe at display open loads Mesa's software driver and LLVM (the GL views create
# their GLX contexts through wx and do not need it), and GTK's accessibility bridge looks for
# an AT-SPI bus over D-Bus.
export GDK_GL=disable
export NO_AT_BRIDGE=1
# The virtual display has no session bus: GTK's own settings (the file dialog's last folder
# and size) stay in memory instead of failing to reach dconf with a warning on every case.
export GSETTINGS_BACKEND=memory

# LeakSanitizer's tracer could crash at exit ("Tracer caught signal 11") while it read a
# dynamic TLS range recorded through the __tls_get_addr interceptor for a module GTK loads at
# run time: the recorded range was stale (0x2482-0x1800003584). Without the interception the
# blocks are still scanned as heap blocks reachable from the thread's DTV.
case "${ASAN_OPTIONS:-}" in
  *intercept_tls_get_addr=*) ;;
  *) export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0" ;;
esac

for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then exec "$@"; fi
done

# The folder of this script, without starting a process for dirname.
here=.
case "$0" in */*) here=${0%/*} ;; esac
. "$here/sanitizer_symbols.sh"
deferred=0
if qorm_defer_symbols; then deferred=1; fi

allocated=${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}
if [ -n "$allocated" ]; then
  # "id:12,slots:1": the id is the display number scripts/test listed for ctest.
  number=${allocated#id:}
  number=${number%%,*}
  export DISPLAY=":$number"
  if [ "$deferred" = 1 ]; then exec "$@" 2> >(qorm_symbol_filter); fi
  exec "$@"
fi

. "$here/xvfb.sh"
qorm_xvfb_start || exit 1
trap 'qorm_xvfb_stop "$QORM_XVFB_PID"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
export DISPLAY=":$QORM_XVFB_DISPLAY"
if [ "$deferred" = 1 ]; then
  # A pipeline, so the launcher returns after the filter has written the report's last line.
  { "$@" 2>&1 1>&3 3>&- | qorm_symbol_filter; } 3>&1
  status=${PIPESTATUS[0]}
else
  "$@"
  status=$?
fi
exit "$status"
