/*
 * Looks for a boss among the enemy ships each frame and lets its presence steer the scroll speed
 * and the stage clear.
 */
#include "game/shell/boss_scroll.h"

#include "game/objects/pools.h"
#include "game/render/screen_effects.h"
#include "game/shell/game_driver.h"

#include <algorithm>

namespace md {

BossStateValues BossState;

void CheckBossAndScroll() {
    BossState.BossPresent = False16;
    for (const ShipRecord& e : Pools.EnemyShipList) {
        if (!IsTrue(e.IsBoss)) continue;
        BossState.BossPresent = True16;
        BossState.BossMaxHp = e.MaxHitPoints;
        // The gauge never goes below zero, however large the last hit.
        BossState.BossHp = std::max(e.HitPoints, 0);
        break;
    }
    float& speed = ScreenEffects.ScrollSpeed;
    if (IsTrue(BossState.BossPresent)) {
        speed = std::min(speed + 0.01f, 11.0f);
        // Returning here holds back the stage clear while a boss ship is still in the list.
        return;
    }
    speed = std::max(speed - 0.025f, 0.0f);
    if (IsTrue(BossState.BossDefeated)) StageClearStep();
}

} // namespace md
