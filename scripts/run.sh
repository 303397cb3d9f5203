#!/bin/sh
# Builds TARVO and starts the station on the bundled program directory data/:
# in a window where a display exists, otherwise headless on simulated time,
# writing snapshots of what the operator would see.
set -e
cd "$(dirname "$0")/.."
./scripts/build.sh build >/dev/null
if [ -n "$DISPLAY$WAYLAND_DISPLAY" ] && [ -z "$TARVO_HEADLESS" ]; then
  exec build/tarvo --home data "$@"
fi
mkdir -p out
build/tarvo --home data --headless --clock "2026-01-01 12:00:00" --keys scripts/demo.keys \
  --snapshot out/tarvo-final.png "$@"
echo "No display here: ran the station headless for the demo key script."
for f in out/*.png out/*.txt; do [ -f "$f" ] && echo "  wrote $f"; done
exit 0
