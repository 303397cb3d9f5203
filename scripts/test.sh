#!/bin/sh
# Builds TARVO twice (plain, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds.
set -e
cd "$(dirname "$0")/.."
jobs=${TARVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
./scripts/build.sh build -DTARVO_SDL=ON
(cd build && ctest --output-on-failure -j "$jobs")
./scripts/build.sh build-asan -DTARVO_SANITIZE=ON -DTARVO_BENCH=OFF -DTARVO_SDL=OFF \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
echo "All tests passed in both builds."
