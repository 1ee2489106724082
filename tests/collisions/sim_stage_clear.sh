#!/bin/sh
# The first stage through md-sim with the autopilot and the player-hit step off: enemies are
# destroyed and scored, the boss is destroyed and the stage is cleared.
#   sim_stage_clear.sh path/to/md-sim
set -eu
line=$("$1" --stage 0 --input autopilot --invincible 2>/dev/null | tail -n 1)
echo "$line"
value() {
    printf '%s\n' "$line" | tr ' ' '\n' | sed -n "s/^$1=//p"
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(value enemies_destroyed)" -gt 0 ] || fail "no enemy destroyed"
[ "$(value enemies_destroyed)" -le "$(value enemies_spawned)" ] || fail "more destroyed than spawned"
[ "$(value score)" -gt 0 ] || fail "no score"
[ "$(value boss_frame)" -ge 0 ] || fail "no boss"
[ "$(value boss_destroyed_frame)" -gt "$(value boss_frame)" ] || fail "the boss was not destroyed"
[ "$(value stages_cleared)" -eq 1 ] || fail "the stage was not cleared"
[ "$(value game_over)" -eq 0 ] || fail "the game ended"
[ "$(value lives)" -eq 2 ] || fail "a ship was lost"
