#!/usr/bin/env bash
# scripts/hud-screenshot draws the README's picture from this build: a PNG of the labelled size,
# and the picture in docs/ is the one it draws (regenerate it after a change of the game's look).
# Usage: tests/sim/hud_screenshot_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "hud screenshot: $*"; exit 1; }
"$root/scripts/hud-screenshot" "$build" "$work/hud.png" >/dev/null
[ "$(identify -format '%m %wx%h' "$work/hud.png")" = "PNG 940x506" ] || fail "not a 940 x 506 PNG"
compare -metric AE "$work/hud.png" "$root/docs/hud.png" null: 2>"$work/ae" ||
  fail "docs/hud.png differs from what scripts/hud-screenshot draws in $(cat "$work/ae") pixels: run scripts/hud-screenshot"
echo "ok: docs/hud.png is what scripts/hud-screenshot draws"
