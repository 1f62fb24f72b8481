# Deferred symbolization of sanitizer reports for the test launchers; sourced by
# test_launcher.sh and display_launcher.sh.
#
# With a leak suppression in play, AddressSanitizer's in-process symbolizer reads the debug
# information of every loaded library as soon as it checks the first suppressed allocation at
# exit: a third of a short UI case's CPU time and half of a Python case's, spent whether or
# not anything is reported. The launchers turn it off (suppressions match by library name,
# which needs no symbols) and name the functions of a report's frames afterwards with
# addr2line (symbolize_frames.awk), so a failure still shows function, file and line. UBSan
# keeps its own symbolizer; its reports are rare and need no filter.

# qorm_defer_symbols: adds symbolize=0 to ASAN_OPTIONS and returns 0 when the reports are to
# go through qorm_symbol_filter; returns 1 (and changes nothing) when addr2line is missing or
# the caller chose a symbolize setting of their own.
qorm_defer_symbols() {
  command -v addr2line >/dev/null 2>&1 || return 1
  case "${ASAN_OPTIONS:-}" in
    *symbolize=*) return 1 ;;
  esac
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=0"
}

# qorm_symbol_filter: copies standard input to standard error, symbolizing report frames.
qorm_symbol_filter() {
  LC_ALL=C awk -f "${BASH_SOURCE[0]%/*}/symbolize_frames.awk" >&2
}
