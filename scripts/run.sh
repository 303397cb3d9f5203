#!/bin/sh
# Builds TARVO and starts the station on the bundled program directory data/:
# in a window where a display exists, otherwise headless on simulated time,
# writing snapshots of what the operator would see into out/.
set -e
cd "$(dirname "$0")/.."
# The compiler's output is shown only when the build fails.
log=$(mktemp)
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build --target tarvo -j "$(nproc 2>/dev/null || echo 2)"; } >"$log" 2>&1; then
  cat "$log" >&2; rm -f "$log"; exit 1
fi
rm -f "$log"
if [ -n "$DISPLAY$WAYLAND_DISPLAY" ] && [ -z "$TARVO_HEADLESS" ]; then
  exec build/tarvo --home data "$@"
fi

# No display: half an hour of the demo station on simulated time (a second or
# so of real time), driven by the key script scripts/demo.keys. /N starts
# without the backup of an earlier session, so every demo run is the same.
mkdir -p out
rm -f out/tarvo-map.png out/tarvo-map.txt out/tarvo-positions.png out/tarvo-positions.txt
build/tarvo /N --home data --headless --clock "2026-01-01 12:00:00" --keys scripts/demo.keys "$@"
echo "No display here, so TARVO ran headless: 30 simulated minutes of the demo station"
echo "N0DEMO (39N 77W) hearing its simulated TNC, then the map and the positions page (key P):"
for f in out/tarvo-map.png out/tarvo-map.txt out/tarvo-positions.png out/tarvo-positions.txt; do
  if [ -f "$f" ]; then echo "  $f"; else echo "  $f was not written" >&2; fi
done
echo "The .png files are the screen as the operator sees it, the .txt files its 80-column text."
