#!/bin/sh
# How often an idle headless station wakes and how much processor it uses:
# a copy of the demo's program directory with a quiet TNC port (a
# pseudo-terminal nobody writes to), measured over SECONDS (default 60)
# after a few seconds of start-up.
#   bench/idle_station.sh [TARVO_BINARY] [SECONDS] [PORT]
# PORT is the COM1 mapping (default "pty"; "none" for no TNC at all).
set -e
cd "$(dirname "$0")/.."
tarvo=${1:-build/tarvo}
seconds=${2:-60}
port=${3:-pty}
dir=$(mktemp -d)
cp -r data/. "$dir"
TARVO_COM1=$port "$tarvo" --headless --home "$dir" >/dev/null 2>&1 </dev/null &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$dir"' EXIT
sleep 5
sample() {
  # voluntary + involuntary context switches, and user + system clock ticks
  s=$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/$pid/status)
  t=$(awk '{ print $14 + $15 }' /proc/$pid/stat)
  echo "$s $t"
}
a=$(sample)
sleep "$seconds"
b=$(sample)
hz=$(getconf CLK_TCK)
echo "$a $b $seconds $hz" | awk '{
  printf "wakeups per second %.1f, processor %.3f %% of a core over %d s\n",
         ($3 - $1) / $5, 100 * ($4 - $2) / $6 / $5, $5 }'
