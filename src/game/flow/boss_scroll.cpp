/*
 * Copies the first boss's hit points for the gauge and eases the scroll speed up while a boss is
 * present, down otherwise. The stage-clear step waits until no boss record is left in the list.
 */
#include "game/flow/boss_scroll.h"

#include "game/flow/game_driver.h"
#include "game/objects/pools.h"
#include "game/session/screen_effects.h"

#include <algorithm>

namespace md {

void CheckBossAndScroll() {
    BossState.BossPresent = False16;
    for (const ShipRecord& e : Pools.EnemyShipList) {
        if (!IsTrue(e.IsBoss)) continue;
        BossState.BossPresent = True16;
        BossState.BossMaxHp = e.MaxHitPoints;
        BossState.BossHp = std::max(e.HitPoints, 0);
        break;
    }
    float& speed = ScreenEffects.ScrollSpeed;
    if (IsTrue(BossState.BossPresent)) {
        // Reaching 11 from rest takes 1100 calls; slowing back to 0 takes 440.
        speed = std::min(speed + 0.01f, 11.0f);
        return;
    }
    speed = std::max(speed - 0.025f, 0.0f);
    if (IsTrue(BossState.BossDefeated)) StageClearStep();
}

} // namespace md
