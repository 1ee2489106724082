// Switches and counters of the headless simulator (tools/sim). The game itself never sets the
// switches; they stay off in every other program.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct SimulatorState {
    // The collision pass skips its player-hit step (enemy bullets never hit the ship).
    int16_t SimInvincible = False16;
    // The frame is neither composed nor presented (measuring the updates alone).
    int16_t SimNoDrawing = False16;
    // Enemy bullets created since the counter was cleared; CreateEnemyBullet adds one per bullet.
    int64_t EnemyBulletsFired = 0;
};

extern SimulatorState Simulator;

} // namespace md
