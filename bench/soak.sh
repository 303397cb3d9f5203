#!/bin/sh
# The soak: builds tarvo-soak (Release, in build/) and runs a simulated week
# of dense traffic and a flood through the simulated TNC. Options go to
# tarvo-soak (see bench/soak.cpp), e.g. bench/soak.sh --days 1.
# Takes about a minute; not part of the test suite.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tarvo-soak -j "${JOBS:-4}" >/dev/null
exec build/tarvo-soak "$@"
