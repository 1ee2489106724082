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
