#!/bin/sh
# The training run of a profile-guided build: an instrumented TARVO decodes
# lines of every kind it knows, the seed lines of the receive fuzz target
# (fuzz/corpus), each in turn, every other one under one of 400 sources so
# that stations are added and dropped as on a busy channel; then the same
# lines two seconds apart, so duplicates are met.
#   tools/profile-train.sh INSTRUMENTED_TARVO
set -e
cd "$(dirname "$0")/.."
tarvo=${1:?usage: tools/profile-train.sh INSTRUMENTED_TARVO}
lines=$(mktemp)
trap 'rm -f "$lines"' EXIT
for f in fuzz/corpus/*; do
  cat "$f"
  echo
done | awk '
  { p[NR] = $0 }
  END {
    a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for (i = 0; i < 60000; i++) {
      s = p[i % NR + 1]
      g = index(s, ">")
      if (i % 2 && g > 1) {
        k = int(i / NR) % 400
        s = substr(a, k % 26 + 1, 1) int(k / 26) % 10 "T" substr(a, int(k / 260) % 26 + 1, 1) substr(s, g)
      }
      print s
    }
  }' >"$lines"
"$tarvo" --decode --home data --call N0DEMO <"$lines" >/dev/null
head -n 10000 "$lines" | "$tarvo" --decode --home data --call N0DEMO --step 2 >/dev/null
