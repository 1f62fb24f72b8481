#!/usr/bin/env bash
# Runs a test executable of the sanitizer build the way ctest runs every case:
#   test_launcher.sh EXECUTABLE [ARGS...]
# Sanitizer reports are symbolized after the fact (see sanitizer_symbols.sh); listing the
# tests runs the executable as it is.
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 EXECUTABLE [ARGS...]" >&2
  exit 2
fi

for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then exec "$@"; fi
done

# The folder of this script, without starting a process for dirname.
here=.
case "$0" in */*) here=${0%/*} ;; esac
. "$here/sanitizer_symbols.sh"
if qorm_defer_symbols; then
  exec "$@" 2> >(qorm_symbol_filter)
fi
exec "$@"
