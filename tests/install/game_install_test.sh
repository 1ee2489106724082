#!/usr/bin/env bash
# The game as a packager installs it: staged with DESTDIR, validated, then started from the staging
# folder under a virtual display; it must find its library and Data from its own location, end on
# F12 with status 0 and write nothing inside the installation.
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/xdisplay.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
[ -x "$usr/bin/moonlite-drift" ] || fail "no program in bin/"
[ -f "$usr/share/moonlite-drift/Data/Graphics/Font.bmp" ] || fail "no read-only Data in share/moonlite-drift"
[ -f "$usr/share/locale/ja/LC_MESSAGES/moonlite-drift.mo" ] || fail "no Japanese message catalog in share/locale"
[ ! -e "$usr/share/moonlite-drift/Data/Log" ] && [ ! -e "$usr/share/moonlite-drift/Data/Replay" ] ||
  fail "the build folder's saved files were installed"
desktop-file-validate "$usr/share/applications/moonlite-drift.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/"*.metainfo.xml >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "metainfo"; }
for size in 16 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/moonlite-drift.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "icon ${size}x${size}"
done
echo "ok: installed files, desktop entry, metainfo and icons"

chmod -R a-w "$work/stage"
find "$work/stage" -printf '%p %s %T@ %m\n' | sort >"$work/before"
start_xdisplay "$work"
mkdir -p "$work/home"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
HOME="$work/home" XDG_DATA_HOME= SDL_AUDIODRIVER=dummy "$usr/bin/moonlite-drift" >"$work/game.out" 2>"$work/game.err" &
game=$!
pids+=($game)
window=$(timeout 10 xdotool search --sync --class moonlite | head -n 1) || {
  cat "$work/game.err"; fail "no window appeared"; }
# The title screen, drawn from the installed Data: its menu box is filled all over.
box=0
for _ in $(seq 40); do
  import -window root -depth 8 "$work/shot.png"
  box=$(playfield_lit_share "$work/shot.png" 96 320 168 96)
  [ "$box" -ge 950 ] && break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null || { cat "$work/game.err"; fail "the installed program ended by itself"; }
[ "$box" -ge 950 ] || fail "no title screen (menu box lit $box/1000)"
# F12 to the window as it is now: the one first seen may have been replaced while it was shown.
for _ in 1 2 3; do
  window=$(xdotool search --onlyvisible --class moonlite | tail -n 1)
  xdotool key --window "$window" F12 2>/dev/null && break
  sleep 0.2
done
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the installed program did not end on F12"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.err"; fail "exit status $status"; }
find "$work/stage" -printf '%p %s %T@ %m\n' | sort >"$work/after"
diff "$work/before" "$work/after" || fail "the program changed its installation"
echo "ok: the installed program showed its title from its own Data, ended on F12 and wrote nothing in its installation"
# Its settings and ranking went to the user's data folder instead, and it said where.
saves="$work/home/.local/share/moonlite-drift"
[ -s "$saves/Log/MD_L012" ] && [ -d "$saves/Replay/No01" ] || fail "no settings or ranking folders in $saves"
grep -q "kept in $saves" "$work/game.err" || fail "the program did not say where it keeps its files"
echo "ok: settings, ranking and replays kept under the user's data folder"
