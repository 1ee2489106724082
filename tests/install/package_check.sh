#!/usr/bin/env bash
# Checks a portable archive: its layout, and that every shared library its programs load comes
# from a package that its README names (or from the C and C++ runtime every system has).
# Usage: tests/install/package_check.sh ARCHIVE.tar.gz
set -euo pipefail
archive=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*"; exit 1; }
tar -C "$work" -xzf "$archive"
dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ "$(basename "$archive" .tar.gz)" = "$(basename "$dir")" ] || fail "the archive's folder is not named like the archive"
for f in moonlite-drift warble-play libwarble.so libwarble.so.0 README Data/Graphics/Font.bmp Data/Se Data/Bgm/stg05.mid \
  locale/ja/LC_MESSAGES/moonlite-drift.mo; do
  [ -e "$dir/$f" ] || fail "$f is missing"
done
[ ! -e "$dir/Data/Log" ] && [ ! -e "$dir/Data/Replay" ] || fail "saved files are in the archive"
allowed=$(sed -n '/apt-get install/,/^$/p' "$dir/README" | tr ' \\' '\n\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' | grep -v -e sudo -e apt-get -e install)
allowed="$allowed libc6 libstdc++6 libgcc-s1"
for bin in "$dir/moonlite-drift" "$dir/warble-play" "$dir"/libwarble.so.*.*.*; do
  ldd "$bin" | grep -q 'not found' && fail "$(basename "$bin") has unresolved libraries"
  for lib in $(objdump -p "$bin" | awk '/NEEDED/ {print $2}'); do
    [[ "$lib" == libwarble.so* || "$lib" == ld-linux* ]] && continue
    path=$(ldd "$bin" | awk -v l="$lib" '$1 == l {print $3}')
    pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
      pkg=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
    grep -qx "$pkg" <<<"$(tr ' ' '\n' <<<"$allowed")" || fail "$(basename "$bin") needs $lib from '$pkg', not named in the README"
  done
done
echo "package check: $(basename "$archive") holds the game and its library, needing only:" $allowed
