#!/bin/sh
# Fails when an include breaks the house rules, naming the file and the line:
# - SDL or a device/OS header outside src/platform/;
# - a folder of src/ including one it may not use. The folders stand in one
#   order (TARVO_ROOMS in CMakeLists.txt, whose libraries link the same way),
#   each using only those before it; the platform may use the text helpers
#   of core alone.
root=${1:-.}
status=0

bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|termios|fcntl|unistd|sys/|netinet/|arpa/|netdb|poll\.h|pty\.h|dirent|signal\.h|windows\.h)' \
      "$root/src" "$root/tools" 2>/dev/null | grep -v "^$root/src/platform/")
if [ -n "$bad" ]; then
  echo "Platform headers outside src/platform/:"
  echo "$bad"
  status=1
fi

order=$(sed -n 's/^set(TARVO_ROOMS \(.*\))$/\1/p' "$root/CMakeLists.txt")
if [ -z "$order" ]; then
  echo "CMakeLists.txt names no TARVO_ROOMS"
  exit 1
fi

# The folders that folder $1 may include: itself and every one before it.
allowed() {
  list=""
  for f in $order; do
    list="$list $f"
    [ "$f" = "$1" ] && { echo "$list"; return; }
  done
  echo ""
}

for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  may=$(allowed "$folder")
  if [ -z "$may" ]; then
    echo "src/$folder/ has no place in the order of folders ($order)"
    status=1
    continue
  fi
  for file in "$dir"*.h "$dir"*.cpp; do
    [ -f "$file" ] || continue
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$file" |
    while IFS= read -r hit; do
      line=${hit%%:*}
      used=$(printf '%s\n' "$hit" | sed -E 's/^[^"]*"([a-z_]+)\/.*/\1/')
      header=$(printf '%s\n' "$hit" | sed -E 's/^[^"]*"([^"]+)".*/\1/')
      ok=no
      for f in $may; do [ "$f" = "$used" ] && ok=yes; done
      [ "$folder" = platform ] && [ "$header" = core/text.h ] && ok=yes
      if [ $ok = no ]; then
        echo "src/$folder/$(basename "$file"):$line: includes $header, but $folder/ may use only:$may"
      fi
    done
  done
done > "${TMPDIR:-/tmp}/check-includes.$$"
if [ -s "${TMPDIR:-/tmp}/check-includes.$$" ]; then
  cat "${TMPDIR:-/tmp}/check-includes.$$"
  status=1
fi
rm -f "${TMPDIR:-/tmp}/check-includes.$$"
exit $status
