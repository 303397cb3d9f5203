#!/bin/sh
# Fails when SDL or a device/OS header is included outside src/platform/.
root=${1:-.}
bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|termios|fcntl|unistd|sys/|netinet/|arpa/|netdb|poll\.h|pty\.h|dirent|signal\.h|windows\.h)' \
      "$root/src" "$root/tools" 2>/dev/null | grep -v "^$root/src/platform/")
if [ -n "$bad" ]; then
  echo "Platform headers outside src/platform/:"
  echo "$bad"
  exit 1
fi
exit 0
