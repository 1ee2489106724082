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

# Lit pixels per 1000 in a rectangle (x y w h in playfield pixels) of a full-screen screenshot of
# 1280 x 1024, where the 640 x 480 picture is shown doubled: playfield_lit_share SHOT X Y W H.
playfield_lit_share() {
  convert "$1" -crop "$(($4 * 2))x$(($5 * 2))+$((280 + $2 * 2))+$((32 + $3 * 2))" +repage \
    -fill white +opaque black -colorspace gray -format '%[fx:round(mean*1000)]' info:
}
