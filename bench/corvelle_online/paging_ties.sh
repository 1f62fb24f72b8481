#!/usr/bin/env bash
# Paging over tied sort keys: how many distinct tools the result list's page query returns
# when every tool has the same diameter and maker, sorted by the list's columns alone (DIA;
# MANUFACTURER, the ordering when no column is shown) and with TOOL_ATTRIBUTE.ID appended
# (what the client sends).
#
#   bench/corvelle_online/paging_ties.sh [TOOLS] [BUILD_DIR]
#
# Starts the tests' throwaway PostgreSQL server (tests/support/pg_test_server), seeds TOOLS
# tools (default 200) with DIA 6, and runs the client's page query through its ODBC layer and
# psqlODBC (online_paging_ties of BUILD_DIR, default build/test, built here) for every page.
# Prints one line per ordering: rows fetched, distinct ids. The server is stopped and its
# folder removed at the end.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
tools=${1:-200}
build=${2:-$root/build/test}
cmake --build "$build" --target online_paging_ties >/dev/null
state=$(mktemp -d "${TMPDIR:-/tmp}/qorm-paging.XXXXXX")
cleanup() {
  "$root/tests/support/pg_test_server" stop "$state" || true
  rm -rf "$state"
}
trap cleanup EXIT
"$root/tests/support/pg_test_server" start "$state" "$root/tests/data/brevnik/schema.sql"
value() { sed -n "s/^$1=//p" "$state/server.env"; }
port=$(value PG_PORT)
export ODBCSYSINI PGPASSWORD
ODBCSYSINI=$(value ODBCSYSINI)
PGPASSWORD=$(value PG_PASSWORD)
psql -q -X -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U brevnik_test -d brevnik <<SQL
INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS)
  SELECT 'T' || lpad(i::text, 5, '0'), 1, 'tied', 100, 1, 1 FROM generate_series(1, $tools) i;
INSERT INTO TOOL_PARAMETER (ID, DIA)
  SELECT 'T' || lpad(i::text, 5, '0'), 6 FROM generate_series(1, $tools) i;
SQL
"$build/bench/corvelle_online/online_paging_ties" "$state/server.env" "$tools" \
  "DIA" "DIA, TOOL_ATTRIBUTE.ID" "MANUFACTURER" "MANUFACTURER, TOOL_ATTRIBUTE.ID"
