#!/bin/sh
# Processor time per received packet of a station in a window showing the
# map: the demo station in a window of SDL's X11 driver on a private X
# server (Xvfb), its simulated TNC playing the demo's packets at RATE a
# second (default 20) for SECONDS (default 30). The station's processor time
# over the run (all its threads, as the scheduler counts it), less that of
# the same run with a quiet TNC, divided by the packets played; the X
# server's time is shown beside it.
#   bench/window_packet_cpu.sh [TARVO_BINARY] [SECONDS] [RATE]
set -e
cd "$(dirname "$0")/.."
. bench/xvfb.sh
tarvo=${1:-build/tarvo}
seconds=${2:-30}
rate=${3:-20}
dir=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$dir"' EXIT
start_xvfb
cp -r data/. "$dir/home"
grep -v '^#' data/SYSTEM/DEMO.TRF | sed -E 's/^[@+][0-9.]+ //' | grep '>' >"$dir/packets"
n=$(( (seconds + 10) * rate ))
awk -v n="$n" -v g="$(echo "$rate" | awk '{ print 1 / $1 }')" \
  '{ p[NR] = $0 } END { for (i = 0; i < n; i++) print "+" g " " p[i % NR + 1] }' "$dir/packets" >"$dir/traffic.trf"
# Nanoseconds run by all threads of process $1.
runtime() {
  cat /proc/$1/task/*/schedstat | awk '{ n += $1 } END { printf "%d", n }'
}
# Processor nanoseconds of a station run with COM1 mapped to $1, from 5 s
# after its start for $seconds, and of the X server meanwhile.
ticks() {
  rm -rf "$dir/run"; cp -r "$dir/home" "$dir/run"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TARVO_COM1="$1" \
    "$tarvo" --home "$dir/run" >/dev/null 2>"$dir/stderr" </dev/null &
  pid=$!
  sleep 5
  if grep -q headless "$dir/stderr"; then echo "no window opened: $(cat "$dir/stderr")" >&2; kill $pid; exit 1; fi
  a=$(runtime $pid); xa=$(runtime $xvfb_pid)
  sleep "$seconds"
  b=$(runtime $pid); xb=$(runtime $xvfb_pid)
  kill $pid; wait $pid 2>/dev/null || true
  echo $((b - a)) $((xb - xa))
}
busy=$(ticks "sim:$dir/traffic.trf baud=0")
quiet=$(ticks "pty")
echo "$busy $quiet $seconds $rate" | awk '{
  packets = $5 * $6
  printf "%d packets: %.1f ms of processor with traffic, %.1f ms quiet; %.0f us per packet (X server %.0f us)\n",
         packets, $1 / 1e6, $3 / 1e6, ($1 - $3) / 1e3 / packets, ($2 - $4) / 1e3 / packets }'
