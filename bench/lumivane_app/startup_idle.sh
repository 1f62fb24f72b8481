#!/usr/bin/env bash
# Time from the viewer's entry to its first idle event, with an empty profile: the first run
# over fresh settings and data folders (cold), then a second run over the same folders (warm).
#   bench/lumivane_app/startup_idle.sh BUILD_DIR      (needs DISPLAY, e.g. under xvfb-run -a)
set -euo pipefail
build_dir=${1:?build folder}
work=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data" "$work/tmp"
chmod 700 "$work/tmp"
export QORM_FOLDER_APPDATA="$work/config" QORM_FOLDER_LOCAL_APPDATA="$work/data"
export QORM_FOLDER_TEMP="$work/tmp" XDG_RUNTIME_DIR=
program="$build_dir/bench/lumivane_app/lumivane-startup-idle"
echo "cold: $("$program" 2>/dev/null | tail -1)"
echo "warm: $("$program" 2>/dev/null | tail -1)"
