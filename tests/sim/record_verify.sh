#!/bin/sh
# Each stage of each lap recorded with md-sim --record and replayed with md-sim --verify: every
# stage file's digests agree. Then one stage file's input is damaged: --verify reports it and
# exits non-zero.
#   record_verify.sh path/to/md-sim
set -eu
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for lap in 0 1; do
    for stage in 0 1 2 3 4; do
        dir="$work/lap$lap-stage$stage"
        "$sim" --stage "$stage" --lap "$lap" --input autopilot --seed $((stage * 7 + lap + 3)) --record "$dir" >/dev/null
        [ -f "$dir/MD_R012" ] || fail "no header for lap $lap stage $stage"
        out=$("$sim" --verify "$dir") || { echo "$out"; fail "lap $lap stage $stage does not verify"; }
        echo "$out" | grep -q "^lap $((lap + 1)) stage $((stage + 1)): ok$" || { echo "$out"; fail "no ok line"; }
    done
done
echo "ok: every stage of both laps verifies"

# The recording of the first stage with a byte of its input runs changed.
dir="$work/lap0-stage0"
file="$dir/MD_R01211"
printf '\377' | dd of="$file" bs=1 seek=40 conv=notrunc 2>/dev/null
if out=$("$sim" --verify "$dir"); then
    echo "$out"
    fail "a damaged stage file verified"
fi
echo "$out" | grep -q "^lap 1 stage 1: " || fail "no line for the damaged stage"
echo "$out" | grep -q "^lap 1 stage 1: ok$" && fail "the damaged stage reads ok"
echo "ok: a damaged stage file is reported: $(echo "$out" | head -n 1)"

# Every value the replay reads is covered: each single-bit flip of the carried values (bytes 20 to
# 27), a digest record with bytes after it and a file cut inside its record are all refused. The
# same file without its check value (as files were written before it existed) still verifies.
dir="$work/lap0-stage1"
file="$dir/MD_R01212"
cp "$file" "$work/clean"
size=$(wc -c <"$file")
refused() { # what was done to the file
    if out=$("$sim" --verify "$dir"); then
        echo "$out"
        fail "$1: verified"
    fi
    echo "$out" | grep -q "^lap 1 stage 2: ok$" && fail "$1: reads ok"
    cp "$work/clean" "$file"
}
flips=0
for byte in 20 21 22 23 24 25 26 27; do
    for bit in 0 1 2 3 4 5 6 7; do
        old=$(od -An -tu1 -j "$byte" -N1 "$file" | tr -d ' ')
        printf "$(printf '\\%03o' $((old ^ (1 << bit))))" | dd of="$file" bs=1 seek="$byte" conv=notrunc 2>/dev/null
        refused "bit $bit of byte $byte flipped"
        flips=$((flips + 1))
    done
done
echo "ok: all $flips single-bit flips of the carried values are refused"
printf '\000\000\000\000' >>"$file"
refused "four bytes appended"
head -c $((size - 12)) "$work/clean" | head -c $((size - 24)) >"$file"
refused "cut inside the digest record"
head -c $((size - 12)) "$work/clean" >"$file"
out=$("$sim" --verify "$dir") || { echo "$out"; fail "a file without its check value does not verify"; }
echo "ok: bytes after the record and a cut record are refused; a file without its check value verifies"
