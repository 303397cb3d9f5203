#!/bin/sh
# How often an idle station wakes and how much processor it uses: a copy of
# the demo's program directory with a quiet TNC port (a pseudo-terminal
# nobody writes to), measured over SECONDS (default 60) after a few seconds
# of start-up.
#   bench/idle_station.sh [TARVO_BINARY] [SECONDS] [PORT] [MODE]
# PORT is the COM1 mapping (default "pty"; "none" for no TNC at all). MODE:
# "headless" (default); "window", a window of SDL's X11 driver on a private
# X server (Xvfb); "offscreen", a window of SDL's offscreen driver (which
# polls for events every millisecond and draws through software GL: not a
# real window's figures). Wakeups count the station's main thread and, after
# the slash, all its threads.
set -e
cd "$(dirname "$0")/.."
. bench/xvfb.sh
tarvo=${1:-build/tarvo}
seconds=${2:-60}
port=${3:-pty}
mode=${4:-headless}
dir=$(mktemp -d)
cp -r data/. "$dir"
pid=""
trap 'if [ -n "$pid" ]; then kill $pid 2>/dev/null; wait $pid 2>/dev/null; fi; stop_xvfb; rm -rf "$dir"' EXIT
case "$mode" in
  window)
    start_xvfb
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TARVO_COM1=$port \
      "$tarvo" --home "$dir" >/dev/null 2>"$dir/stderr" </dev/null &
    ;;
  offscreen)
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARVO_COM1=$port \
      "$tarvo" --home "$dir" >/dev/null 2>&1 </dev/null &
    ;;
  *)
    TARVO_COM1=$port "$tarvo" --headless --home "$dir" >/dev/null 2>&1 </dev/null &
    ;;
esac
pid=$!
sleep 5
kill -0 $pid 2>/dev/null || { echo "the station ended at start-up" >&2; exit 1; }
if grep -q headless "$dir/stderr" 2>/dev/null; then echo "no window opened: $(cat "$dir/stderr")" >&2; exit 1; fi
sample() {
  # voluntary + involuntary context switches of the main thread and of all
  # threads, nanoseconds run by all threads (the scheduler's own count,
  # finer than clock ticks), and the X server's when there is one
  s=$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/$pid/task/$pid/status)
  a=$(cat /proc/$pid/task/*/status | awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ { n += $2 } END { print n }')
  t=$(cat /proc/$pid/task/*/schedstat | awk '{ n += $1 } END { printf "%d", n }')
  x=0
  if [ -n "$xvfb_pid" ]; then x=$(cat /proc/$xvfb_pid/task/*/schedstat | awk '{ n += $1 } END { printf "%d", n }'); fi
  echo "$s $a $t $x"
}
a=$(sample)
sleep "$seconds"
b=$(sample)
echo "$a $b $seconds $mode" | awk '{
  printf "%s: wakeups per second %.1f / %.1f, processor %.3f %% of a core over %d s",
         $10, ($5 - $1) / $9, ($6 - $2) / $9, 100 * ($7 - $3) / 1e9 / $9, $9
  if ($10 == "window") printf " (X server %.3f %%)", 100 * ($8 - $4) / 1e9 / $9
  printf "\n" }'
