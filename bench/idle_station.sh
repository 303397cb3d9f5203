#!/bin/sh
# How often an idle headless station wakes and how much processor it uses:
# a copy of the demo's program directory with a quiet TNC port (a
# pseudo-terminal nobody writes to), measured over SECONDS (default 60)
# after a few seconds of start-up.
#   bench/idle_station.sh [TARVO_BINARY] [SECONDS] [PORT] [window]
# PORT is the COM1 mapping (default "pty"; "none" for no TNC at all);
# "window" runs the station in a window of SDL's offscreen video driver
# instead of headless. Wakeups count the station's main thread.
set -e
cd "$(dirname "$0")/.."
tarvo=${1:-build/tarvo}
seconds=${2:-60}
port=${3:-pty}
mode=${4:-headless}
dir=$(mktemp -d)
cp -r data/. "$dir"
if [ "$mode" = window ]; then
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARVO_COM1=$port \
    "$tarvo" --home "$dir" >/dev/null 2>&1 </dev/null &
else
  TARVO_COM1=$port "$tarvo" --headless --home "$dir" >/dev/null 2>&1 </dev/null &
fi
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$dir"' EXIT
sleep 5
sample() {
  # voluntary + involuntary context switches of the main thread, and user +
  # system clock ticks of the whole process
  s=$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/$pid/task/$pid/status)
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
