#!/bin/sh
# Builds TARVO and starts the station on the bundled program directory data/:
# in a window where a display exists, otherwise headless on simulated time,
# writing snapshots of what the operator would see into out/. Runs as an
# ordinary user (only scripts/setup.sh needs root). TARVO_JOBS sets the
# parallel compile jobs (default: the number of processors).
set -e
cd "$(dirname "$0")/.."
start=$(date +%s)
jobs=${TARVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "$(id -u)" -eq 0 ]; then
  echo "run: running as root; TARVO needs no root rights (scripts/setup.sh is the only step that does)" >&2
fi
# The compiler's output is shown only when the build fails.
printf 'run: building TARVO (%s jobs; the first build takes minutes on 2 cores) ... ' "$jobs"
log=$(mktemp)
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build --target tarvo -j "$jobs"; } >"$log" 2>&1; then
  echo "failed"
  cat "$log" >&2; rm -f "$log"; exit 1
fi
rm -f "$log"
echo "done ($(( $(date +%s) - start )) s)"
if [ -n "$DISPLAY$WAYLAND_DISPLAY" ] && [ -z "$TARVO_HEADLESS" ]; then
  # In a window the demo's TNC plays its first half hour of traffic at once
  # and the rest in real time, so the map fills from the first minute. A
  # TARVO_COM1 of your own (a real TNC, for example) is left alone.
  if [ -z "$TARVO_COM1" ]; then
    TARVO_COM1="sim:SYSTEM/DEMO.TRF loop rush=1800"
    export TARVO_COM1
  fi
  echo "run: starting the demo station N0DEMO in a window (Q, then X or Esc, quits)"
  exec build/tarvo --home data "$@"
fi

# No display: half an hour of the demo station on simulated time (a second or
# so of real time), driven by the key script scripts/demo.keys. /N starts
# without the backup of an earlier session, so every demo run is the same.
echo "run: no display here; 30 minutes of the demo on simulated time"
mkdir -p out
rm -f out/tarvo-map.png out/tarvo-map.txt out/tarvo-positions.png out/tarvo-positions.txt
build/tarvo /N --home data --headless --clock "2026-01-01 12:00:00" --keys scripts/demo.keys "$@"
echo "No display here, so TARVO ran headless: 30 simulated minutes of the demo station"
echo "N0DEMO (39N 77W) hearing its simulated TNC, then the map and the positions page (key P):"
for f in out/tarvo-map.png out/tarvo-map.txt out/tarvo-positions.png out/tarvo-positions.txt; do
  if [ -f "$f" ]; then echo "  $f"; else echo "  $f was not written" >&2; fi
done
echo "The .png files are the screen as the operator sees it, the .txt files its 80-column text."
