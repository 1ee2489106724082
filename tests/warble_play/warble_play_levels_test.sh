#!/usr/bin/env bash
# warble-play heard: its output captured through SDL's disk audio driver and measured with sox.
# A WAV keeps its peak at --volume 100 and loses about 6 dB at 50; a song is clearly audible with
# SDL as the only way out (no sound server); the "music is silent" line comes only when a song was
# asked to play. Usage: warble_play_levels_test.sh PLAYER DATA_DIR   (exit 77 without sox)
set -uo pipefail
player=$1
data=$2
command -v sox >/dev/null 2>&1 || { echo "sox is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

# No sound server and no sound card for the synthesizer's first drivers: only SDL is left.
: >"$work/alsa.conf"
export PULSE_SERVER=unix:$work/no-pulse PIPEWIRE_REMOTE=$work/no-pipewire ALSA_CONFIG_PATH=$work/alsa.conf

# Plays through the disk driver into $work/$1.raw (the rest of the arguments go to the player).
capture() {
    local name=$1
    shift
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" "$player" "$@" >"$work/$name.out" 2>"$work/$name.err"
}
# Peak and RMS in dBFS of a capture (44100 Hz, 16-bit stereo) or of a WAV file.
levels() {
    local input=("$1")
    [[ "$1" == *.raw ]] && input=(-t raw -r 44100 -e signed -b 16 -c 2 "$1")
    sox "${input[@]}" -n stat 2>&1 | awk '
        /^Maximum amplitude/ { p = $3 } /^RMS +amplitude/ { r = $3 }
        END { if (p <= 0) p = 1e-9; if (r <= 0) r = 1e-9; printf "%.2f %.2f\n", 20 * log(p) / log(10), 20 * log(r) / log(10) }'
}
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { x = a - b; exit !(x <= d && x >= -d) }'; }

wav="$data/Se/ES_Blast_02.wav"
read -r file_peak _ < <(levels "$wav")
capture full "$wav" --volume 100
read -r full_peak _ < <(levels "$work/full.raw")
capture half "$wav" --volume 50
read -r half_peak _ < <(levels "$work/half.raw")
echo "file peak $file_peak dBFS, captured at --volume 100: $full_peak, at 50: $half_peak"
check "a WAV at --volume 100 peaks within 1 dB of the file" 'near "$full_peak" "$file_peak" 1'
check "a WAV at --volume 50 peaks about 6 dB lower" 'near "$half_peak" "$(awk -v p="$file_peak" "BEGIN { print p - 6 }")" 1'
check "a WAV opens no synthesizer device" '! grep -q "^warble: " "$work/full.err"'

# The last four seconds or so of the first stage song, at its own tempo.
capture song "$data/Bgm/stg01.mid" --seek 118000
song_status=$?
read -r _ song_rms < <(levels "$work/song.raw")
echo "song RMS $song_rms dBFS"
check "the song plays to its end" '[ $song_status -eq 0 ]'
check "the song is audible through SDL alone (RMS above -40 dBFS)" 'awk -v r="$song_rms" "BEGIN { exit !(r > -40) }"'
check "and says nothing about silence" '! grep -q "music is silent" "$work/song.err"'

# No audio at all: one line when a song was to play, none for --help or a bad command line.
export SDL_AUDIODRIVER=no-such-driver
"$player" "$data/Bgm/stg01.mid" --tempo 5000 --seek 120000 >/dev/null 2>"$work/silent.err"
check "a song without any audio device says so once" '[ "$(grep -c "^warble: music is silent" "$work/silent.err")" -eq 1 ]'
"$player" --help >/dev/null 2>"$work/help.err"
"$player" "$data/Bgm/stg01.mid" --fast >/dev/null 2>"$work/bad.err"
check "--help says nothing about music" '! grep -q "^warble: " "$work/help.err"'
check "a bad command line says nothing about music" '! grep -q "^warble: " "$work/bad.err"'

exit $fail
