#!/usr/bin/env bash
# The real program against what a hostile or unlucky start brings: a quit signal (SIGTERM, SIGINT,
# SIGHUP) at any moment of start-up and of the first title frames ends it with status 0, the
# settings saved; an oversized image ends it at once
# with one line on stderr. Runs on SDL's dummy drivers, in a private copy of the portable folder
# (its own single-instance lock, its own Data).
# Usage: hostile_start_test.sh DIST_FOLDER
set -uo pipefail
dist=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

copy() { # a fresh copy of the portable folder in $work/$1
  rm -rf "${work:?}/$1"
  cp -r "$dist" "$work/$1"
}

# Starts the copy in the background; returns once main runs (its lock socket is open), so that a
# signal sent now is the program's to handle.
start() {
  "$work/$1/moonlite-drift" >"$work/$1.out" 2>"$work/$1.err" &
  game=$!
  pids+=("$game")
  for _ in $(seq 500); do
    ls -l "/proc/$game/fd" 2>/dev/null | grep -q 'socket:' && return 0
    kill -0 "$game" 2>/dev/null || return 0
    sleep 0.01
  done
}

# Waits up to `seconds` for the game to end; sets status (124 when it did not end, then kills it).
finish() {
  local seconds=$1
  for _ in $(seq $((seconds * 20))); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$game" 2>/dev/null; then
    kill -9 "$game"
    wait "$game" 2>/dev/null
    status=124
  else
    wait "$game"
    status=$?
  fi
}

# A quit signal during start-up (0 ms after the lock), around the first frame and in the first
# title frames ends the program through its shut-down: status 0, within a few seconds.
copy quit
for row in "TERM 0" "INT 0" "TERM 0.05" "INT 0.1" "TERM 0.2" "TERM 0.4" "INT 1"; do
  read -r sig delay <<<"$row"
  start quit
  sleep "$delay"
  kill -"$sig" "$game"
  finish 10
  check "SIG$sig $delay s after the start ends the program with status 0 (status $status)" '[ "$status" -eq 0 ]'
done

# SIGHUP (the terminal closing) is a quit like SIGTERM: status 0 and the settings saved.
for delay in 0 1; do
  rm -f "$work"/quit/Data/Log/MD_L*
  start quit
  sleep "$delay"
  kill -HUP "$game"
  finish 10
  check "SIGHUP $delay s after the start ends the program with status 0 (status $status)" '[ "$status" -eq 0 ]'
  check "SIGHUP $delay s after the start saves the settings" 'ls "$work"/quit/Data/Log/MD_L* >/dev/null 2>&1'
done

# An image far beyond any real one (sparse: no disk used) is refused at once with one line.
copy big
truncate -s 3G "$work/big/Data/Graphics/Font.bmp"
start big
finish 10
check "an oversized image ends the program with a failure status, not an abort (status $status)" \
  '[ "$status" -ne 0 ] && [ "$status" -ne 124 ] && [ "$status" -lt 128 ]'
check "exactly one line about the image" \
  '[ "$(grep -c . "$work/big.err")" -eq 1 ] && grep -q "^moonlite-drift: .*Font.bmp.*too large" "$work/big.err"'
check "the oversized image is left as it was" '[ "$(stat -c %s "$work/big/Data/Graphics/Font.bmp")" -eq 3221225472 ]'

exit $fail
