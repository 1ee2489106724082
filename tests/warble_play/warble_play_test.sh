#!/usr/bin/env bash
# warble-play as a user runs it: a short song to its end, a truncated file, Ctrl-C in a looping song.
set -uo pipefail
player=$1
song_src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

# The stage song played at 50x speed from near its end: the progress reaches the length.
"$player" "$song_src" --tempo 5000 --seek 100000 >"$work/out" 2>"$work/err"
status=$?
last=$(tail -n 1 "$work/out")
check "song plays to its end with status 0" '[ $status -eq 0 ]'
check "last progress line is at 100%" '[[ "$last" == *"100%"* ]]'
check "progress names the song title" 'grep -Eq "bpm( x[0-9]+%)?  [^ ]" "$work/out"'

# A truncated copy: one line of its own on stderr, a non-zero status.
head -c 200 "$song_src" >"$work/cut.mid"
"$player" "$work/cut.mid" >"$work/out" 2>"$work/err"
status=$?
check "truncated song refused with a non-zero status" '[ $status -ne 0 ]'
check "exactly one line of the player about it" '[ "$(grep -c "^warble-play: " "$work/err")" -eq 1 ]'
"$player" "$work/missing.mid" >/dev/null 2>"$work/err"
check "missing file refused" '[ $? -ne 0 ] && grep -q "^warble-play: .*missing.mid" "$work/err"'

# Ctrl-C while looping: stops at once, says so, status 130.
"$player" "$song_src" --loop >"$work/out" 2>/dev/null &
pid=$!
sleep 0.7
kill -INT $pid
for _ in $(seq 1 40); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
alive=0; kill -0 $pid 2>/dev/null && alive=1 && kill -9 $pid
wait $pid; status=$?
check "Ctrl-C ends the player within two seconds" '[ $alive -eq 0 ]'
check "Ctrl-C status is 130" '[ $status -eq 130 ]'
check "the last line says stopped" 'tail -n 1 "$work/out" | grep -q "(stopped)"'

exit $fail
