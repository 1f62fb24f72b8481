#!/usr/bin/env bash
# 200 MB downloaded on loopback by the catalogue's session beside `curl -o`: time, MB/s and
# peak memory (/usr/bin/time). The server is python3's http.server bound to 127.0.0.1.
#
#   bench/catalogue/download_bench.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder with bench/catalogue/catalogue_bench}
bench=$build/bench/catalogue/catalogue_bench
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir "$work/www"
head -c 200000000 /dev/urandom > "$work/www/big.bin"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done

url=http://127.0.0.1:$port/big.bin
for run in 1 2 3; do
  /usr/bin/time -f "  peak %M KB, %e s" "$bench" download "$url" "$work/session.bin"
  /usr/bin/time -f "curl -o: peak %M KB, %e s" curl -s -o "$work/curl.bin" "$url"
done
cmp "$work/www/big.bin" "$work/session.bin" && echo "session copy identical"
