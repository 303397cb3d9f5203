#!/bin/sh
# Builds TARVO into build/ (or the directory given), with optional CMake flags.
# A release build with GCC (the default) is profile-guided: an instrumented
# build in DIR/profile-build first decodes the training lines of
# tools/profile-train.sh, and the build in DIR is optimized by what it
# recorded (DIR/profile). TARVO_PGO=0 builds without; a sanitizer, fuzz or
# other build type never uses a profile.
set -e
cd "$(dirname "$0")/.."
dir=${1:-build}
[ $# -gt 0 ] && shift
jobs=${TARVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
pgo=${TARVO_PGO:-1}
for a in "$@"; do
  case "$a" in
    -DCMAKE_BUILD_TYPE=Release) ;;
    -DCMAKE_BUILD_TYPE=* | -DTARVO_SANITIZE=ON | -DTARVO_FUZZ=ON | -DCMAKE_CXX_COMPILER=*) pgo=0 ;;
  esac
done
if ! "${CXX:-c++}" -v 2>&1 | grep -q '^gcc version'; then pgo=0; fi
profile=
if [ "$pgo" = 1 ]; then
  case "$dir" in
    /*) profile=$dir/profile ;;
    *) profile=$(pwd)/$dir/profile ;;
  esac
  cmake -S . -B "$dir/profile-build" -DCMAKE_BUILD_TYPE=Release -DTARVO_BENCH=OFF "$@" \
    -DTARVO_PROFILE_USE= -DTARVO_PROFILE_GENERATE="$profile" >/dev/null
  cmake --build "$dir/profile-build" -j "$jobs" --target tarvo
  rm -rf "$profile"  # the counts of an earlier run would add up
  if ! tools/profile-train.sh "$dir/profile-build/tarvo"; then
    echo "build: the training run failed; building without a profile" >&2
    profile=
  fi
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" -DTARVO_PROFILE_GENERATE= \
  -DTARVO_PROFILE_USE="$profile" >/dev/null
cmake --build "$dir" -j "$jobs"
