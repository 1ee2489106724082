#!/usr/bin/env bash
# A looping song heard through SDL's disk audio driver has no gap: from its first sound after a seek
# near its end, across the loop and on into the song again, every 50 ms of the capture carries sound (the first song is
# dense; its quietest 50 ms lie near -40 dBFS). Usage: warble_play_gaps_test.sh PLAYER SONG
# (exit 77 without sox)
set -uo pipefail
player=$1
song=$2
command -v sox >/dev/null 2>&1 || { echo "sox is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No sound server and no sound card for the synthesizer's first drivers: only SDL is left.
: >"$work/alsa.conf"
export PULSE_SERVER=unix:$work/no-pulse PIPEWIRE_REMOTE=$work/no-pipewire ALSA_CONFIG_PATH=$work/alsa.conf
# The progress lines' tick counts (one a second): the loop shows as a count below the one before it.
loops() { tr '\r' '\n' <"$work/out" | awk '$2 == "/" { if (seen && $1 < last) n++; last = $1; seen = 1 } END { print n + 0 }'; }
lines() { tr '\r' '\n' <"$work/out" | grep -c ' / ' || true; }
# Stopped with SIGINT one progress line (a second of the song) after the line that shows the loop,
# however slowly a busy machine gets there; at the latest after 45 s.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/loop.raw" "$player" "$song" --loop --seek 119500 \
    >"$work/out" 2>"$work/err" &
playing=$!
after=
for _ in $(seq 450); do
    if [ -z "$after" ] && [ "$(loops)" -ge 1 ]; then after=$(($(lines) + 1)); fi
    [ -n "$after" ] && [ "$(lines)" -ge "$after" ] && break
    kill -0 "$playing" 2>/dev/null || break
    sleep 0.1
done
kill -INT "$playing" 2>/dev/null
wait "$playing"
looped=$(loops)
# The peak of each 50 ms window, in dBFS, from the first that sounds (the device may run before the
# soundfont has loaded) to the one before the last (cut by the stop).
quietest=$(sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$work/loop.raw" -t dat - | awk '
    NR > 2 { w = int($1 / 0.05); a = $2 < 0 ? -$2 : $2; if (a > m[w]) m[w] = a; if (w > n) n = w }
    END { for (i = 0; i < n; i++) { d[i] = m[i] > 0 ? 20 * log(m[i]) / log(10) : -200; if (!s && d[i] > -55) s = i + 1 }
          q = 0; for (i = s; i < n; i++) if (d[i] < q) { q = d[i]; at = i }
          printf "%.1f dBFS at %.2f s of %.2f s (sound from %.2f s)\n", q, at * 0.05, n * 0.05, (s - 1) * 0.05 }')
echo "loops: $looped; quietest 50 ms: $quietest"
fail=0
if [ "$looped" -ge 1 ]; then echo "ok: the capture crosses the loop"; else echo "FAIL: no loop in the capture"; fail=1; fi
if awk -v q="${quietest%% *}" 'BEGIN { exit !(q > -55) }'; then
    echo "ok: no silent 50 ms from the seek through the loop"
else
    echo "FAIL: a gap in the music"
    fail=1
fi
exit $fail
