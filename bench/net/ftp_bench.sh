#!/usr/bin/env bash
# 2,000 files of 50 KB and one of 200 MB, uploaded and downloaded on loopback by the FTP
# client (one connection, active transfers) beside curl doing the same in one process. The
# server is the tests' pyftpdlib server (tests/support/ftp_server.py) on 127.0.0.1.
#
#   bench/net/ftp_bench.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder with bench/net/ftp_bench}
bench=$build/bench/net/ftp_bench
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/root/ours" "$work/root/curl" "$work/control" "$work/small" "$work/big" \
         "$work/down-ours" "$work/down-curl"
head -c $((2000 * 51200)) /dev/urandom | split -b 51200 -a 4 - "$work/small/f"
head -c 200000000 /dev/urandom > "$work/big/big.bin"
/usr/bin/python3 "$here/tests/support/ftp_server.py" "$work/root" "$work/control" 3600 \
  > "$work/port" &
server=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
address=127.0.0.1:$(cat "$work/port")
names=$(cd "$work/small" && ls)
glob=$(echo $names | tr ' ' ',')
curl_ftp=(curl -s -S --ftp-port - -u full:fullpw)
timed() { local label=$1; shift; /usr/bin/time -f "$label: %e s, peak %M KB" "$@"; }

echo "== 2,000 files of 50 KB"
timed "ours up  " "$bench" put "$address" full fullpw /ours "$work"/small/f*
timed "curl up  " "${curl_ftp[@]}" -T "$work/small/{$glob}" "ftp://$address/%2Fcurl/"
timed "ours down" "$bench" get "$address" full fullpw /ours "$work/down-ours" $names
timed "curl down" "${curl_ftp[@]}" "ftp://$address/%2Fcurl/{$glob}" -o "$work/down-curl/#1"
diff -rq "$work/small" "$work/down-ours" && echo "ours: identical"

echo "== one file of 200 MB"
rm -rf "$work/down-ours"/* "$work/down-curl"/*
timed "ours up  " "$bench" put "$address" full fullpw /ours "$work/big/big.bin"
timed "curl up  " "${curl_ftp[@]}" -T "$work/big/big.bin" "ftp://$address/%2Fcurl/"
timed "ours down" "$bench" get "$address" full fullpw /ours "$work/down-ours" big.bin
timed "curl down" "${curl_ftp[@]}" "ftp://$address/%2Fcurl/big.bin" -o "$work/down-curl/big.bin"
cmp "$work/big/big.bin" "$work/down-ours/big.bin" && echo "ours: identical"
