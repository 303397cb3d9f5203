#!/bin/sh
# Resident memory of a headless demo station whose simulated TNC plays
# traffic files of different lengths (the demo's packets repeated, one a
# second): a TNC that reads its file as it plays it takes the same memory
# whatever the length.
#   bench/sim_tnc_memory.sh [TARVO_BINARY] [LINES ...]
set -e
cd "$(dirname "$0")/.."
tarvo=${1:-build/tarvo}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 1000 100000 1000000
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r data/. "$dir/home"
grep -v '^#' data/SYSTEM/DEMO.TRF | sed -E 's/^[@+][0-9.]+ //' | grep '>' >"$dir/packets"
printf '%10s %12s\n' lines "resident KB"
for n in "$@"; do
  awk -v n="$n" '{ p[NR] = $0 } END { for (i = 0; i < n; i++) print "+1 " p[i % NR + 1] }' \
    "$dir/packets" >"$dir/traffic.trf"
  TARVO_COM1="sim:$dir/traffic.trf" "$tarvo" --headless --home "$dir/home" >/dev/null 2>&1 </dev/null &
  pid=$!
  sleep 4
  kb=$(awk '/^VmRSS/ { print $2 }' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  printf '%10d %12d\n' "$n" "$kb"
done
