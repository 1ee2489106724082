#!/usr/bin/env bash
# The library as a packager installs it: staged with DESTDIR, then used by a C program that knows
# it only through pkg-config.
set -euo pipefail
build=$1
song=$2
user_cflags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/md >/dev/null
root="$work/stage/opt/md"
pc=$(find "$root" -name warble.pc | head -n 1)
[ -n "$pc" ] || { echo "FAIL: no warble.pc installed"; exit 1; }
for h in warble.h warble_wave.h; do
  [ -f "$root/include/warble/$h" ] || { echo "FAIL: header $h not installed"; exit 1; }
done
lib=$(find "$root" -name 'libwarble.so.*.*.*' | head -n 1)
soname=$(objdump -p "$lib" | awk '/SONAME/ {print $2}')
[ "$soname" = "libwarble.so.0" ] || { echo "FAIL: soname is '$soname'"; exit 1; }
export PKG_CONFIG_PATH=$(dirname "$pc")
cc -std=c11 -Wall -Werror $user_cflags "$here/play_song.c" $(pkg-config --cflags --libs warble) -o "$work/play_song"
LD_LIBRARY_PATH=$(pkg-config --variable=libdir warble) "$work/play_song" "$song"
echo "ok: installed library found through pkg-config and played a song"
