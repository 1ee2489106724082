// The boss check that opens every frame of play: boss presence and gauge, the background scroll
// speed, and the stage-clear sequence once the boss is down.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct BossStateValues {
    int16_t BossPresent = False16;
    int16_t BossDefeated = False16; // set when the boss is destroyed, until the next stage
    int32_t BossMaxHp = 0;
    int32_t BossHp = 0;
};

extern BossStateValues BossState;

void CheckBossAndScroll();

} // namespace md
