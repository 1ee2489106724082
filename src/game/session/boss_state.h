// Boss presence and gauge, and whether the boss of this stage is down.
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

} // namespace md
