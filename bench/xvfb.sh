# Sourced by the window benchmarks: start_xvfb starts a private X server
# (Xvfb, on the first free display number, no TCP) and sets DISPLAY to it
# and xvfb_pid to its process; stop_xvfb ends it.
start_xvfb() {
  command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
  xvfb_fd_file=$(mktemp)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$xvfb_fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  i=0
  while [ ! -s "$xvfb_fd_file" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 $xvfb_pid 2>/dev/null; then
      echo "Xvfb did not start" >&2; rm -f "$xvfb_fd_file"; exit 1
    fi
    sleep 0.1
  done
  DISPLAY=:$(head -n 1 "$xvfb_fd_file")
  export DISPLAY
  rm -f "$xvfb_fd_file"
}
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; xvfb_pid=""; fi
}
