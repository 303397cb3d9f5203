#!/bin/bash
# Whole-process decode speed against Dire Wolf's decode_aprs on the same
# monitor lines, both writing to /dev/null. Builds two corpora from the demo
# traffic and prints the seconds of each program and the ratio:
#   mixed  100,000 lines of the demo's mixed traffic (its few dozen stations
#          repeated), so the station table holds every source;
#   churn  the same packets under 5,000 distinct sources, so nearly every
#          line adds a station and evicts the oldest of the 203 slots.
#
#   bench/decode_vs_peer.sh [TARVO_BINARY] [LINES]
# (build/tarvo by default: profile-guided when scripts/build.sh built it.)
# Each figure is the best of five runs, in seconds of processor time (user
# and system) so that other work on the machine weighs little. decode_aprs comes with the Debian
# package direwolf (scripts/setup.sh installs it).
set -e
cd "$(dirname "$0")/.."
tarvo=${1:-build/tarvo}
lines=${2:-100000}
command -v decode_aprs >/dev/null 2>&1 || { echo "decode_aprs not found (apt-get install direwolf)" >&2; exit 1; }
[ -x "$tarvo" ] || { echo "no TARVO binary at $tarvo" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The packets of the demo traffic without their time prefix.
grep -v '^#' data/SYSTEM/DEMO.TRF | sed -E 's/^[@+][0-9.]+ //' | grep '>' >"$dir/packets"
awk -v n="$lines" '{ p[NR] = $0 } END { for (i = 0; i < n; i++) print p[i % NR + 1] }' \
  "$dir/packets" >"$dir/mixed"
# Sources C0AAA..: a letter, a digit and three letters, 5,000 of them in turn.
awk -v n="$lines" '
  { p[NR] = substr($0, index($0, ">")) }
  END {
    a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for (i = 0; i < n; i++) {
      k = i % 5000
      call = substr(a, k % 26 + 1, 1) int(k / 26) % 10 substr(a, int(k / 260) % 26 + 1, 1) \
             substr(a, int(k / 6760) % 26 + 1, 1) "Q"
      print call p[i % NR + 1]
    }
  }' "$dir/packets" >"$dir/churn"

# Best processor seconds (user + system) of five runs of a command reading
# the file $2.
best() {
  local b="" t
  TIMEFORMAT='%3U %3S'
  for _ in 1 2 3 4 5; do
    t=$( { time sh -c "$1" <"$2" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f", $1 + $2 }')
    b=$(echo "$t $b" | awk '{ t = $1; if ($2 != "" && $2 < t) t = $2; printf "%.3f", t }')
  done
  echo "$b"
}

printf '%-6s %8s %10s %12s %8s\n' corpus lines tarvo decode_aprs ratio
for c in mixed churn; do
  t=$(best "\"$tarvo\" --decode --home data --call N0DEMO" "$dir/$c")
  d=$(best "decode_aprs" "$dir/$c")
  printf '%-6s %8d %9ss %11ss %7.1fx\n' "$c" "$lines" "$t" "$d" "$(echo "$d $t" | awk '{ print $1 / $2 }')"
done
