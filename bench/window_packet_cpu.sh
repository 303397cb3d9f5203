#!/bin/sh
# Processor time per received packet of a station in a window showing the
# map: the demo station under SDL's offscreen video driver, its simulated
# TNC playing the demo's packets at RATE a second (default 20) for SECONDS
# (default 30). The station's processor time over the run, less that of
# the same run with a quiet TNC, divided by the packets played.
#   bench/window_packet_cpu.sh [TARVO_BINARY] [SECONDS] [RATE]
set -e
cd "$(dirname "$0")/.."
tarvo=${1:-build/tarvo}
seconds=${2:-30}
rate=${3:-20}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r data/. "$dir/home"
grep -v '^#' data/SYSTEM/DEMO.TRF | sed -E 's/^[@+][0-9.]+ //' | grep '>' >"$dir/packets"
n=$(( (seconds + 10) * rate ))
awk -v n="$n" -v g="$(echo "$rate" | awk '{ print 1 / $1 }')" \
  '{ p[NR] = $0 } END { for (i = 0; i < n; i++) print "+" g " " p[i % NR + 1] }' "$dir/packets" >"$dir/traffic.trf"
hz=$(getconf CLK_TCK)
# Processor ticks of a station run with COM1 mapped to $1, from 5 s after
# its start for $seconds.
ticks() {
  rm -rf "$dir/run"; cp -r "$dir/home" "$dir/run"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARVO_COM1="$1" \
    "$tarvo" --home "$dir/run" >/dev/null 2>&1 </dev/null &
  pid=$!
  sleep 5
  a=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
  sleep "$seconds"
  b=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
  kill $pid; wait $pid 2>/dev/null || true
  echo $((b - a))
}
busy=$(ticks "sim:$dir/traffic.trf baud=0")
quiet=$(ticks "pty")
echo "$busy $quiet $seconds $rate $hz" | awk '{
  packets = $3 * $4
  printf "%d packets: %.1f ms of processor with traffic, %.1f ms quiet; %.0f us per packet\n",
         packets, 1000 * $1 / $5, 1000 * $2 / $5, 1e6 * ($1 - $2) / $5 / packets }'
