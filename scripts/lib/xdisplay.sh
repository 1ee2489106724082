# Sourced by the tests that start the real program: a virtual X display of 1280 x 1024 with a
# window manager. start_xdisplay LOGDIR exports DISPLAY and appends the servers' ids to pids.
start_xdisplay() {
  local logs=$1 n
  for tool in Xvfb openbox xdotool xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (run scripts/install-deps)"; return 1; }
  done
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISPLAY=":$n"; break; }
  done
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >"$logs/openbox.log" 2>&1 &
  pids+=($!)
  sleep 0.3
}
