# Sourced by the tests that start the real program: a virtual X display of 1280 x 1024 with a
# window manager. start_xdisplay LOGDIR exports DISPLAY and appends the servers' ids to pids.
start_xdisplay() {
  local logs=$1 n
  for tool in Xvfb openbox xdotool xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (run scripts/install-deps)"; return 1; }
  done
  # Xvfb picks a free display number itself and writes it to fd 3 once it listens, so tests
  # started side by side never race for the same number.
  : >"$logs/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$logs/display" ] && break; sleep 0.1; done
  n=$(head -n 1 "$logs/display")
  [ -n "$n" ] || { echo "Xvfb did not start:"; cat "$logs/xvfb.log"; return 1; }
  DISPLAY=":$n"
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

# Pixels per 1000 in a rectangle (playfield pixels, as above) that match an ImageMagick fx
# condition: playfield_share SHOT X Y W H CONDITION.
playfield_share() {
  convert "$1" -crop "$(($4 * 2))x$(($5 * 2))+$((280 + $2 * 2))+$((32 + $3 * 2))" +repage \
    -fx "$6 ? 1 : 0" -colorspace gray -format '%[fx:round(mean*1000)]' info:
}
