// A switch and a counter for the headless simulator (tools/sim). The game sets the switch only
// for the frames of a replay seek. (The simulator's invincibility switch is the collision pass's
// Collisions.PlayerHitSkipped.)
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct SimulatorState {
    // The frame is neither composed nor presented (measuring the updates alone).
    int16_t SimNoDrawing = False16;
    // Enemy bullets created since the counter was cleared; CreateEnemyBullet adds one per bullet.
    int64_t EnemyBulletsFired = 0;
};

extern SimulatorState Simulator;

} // namespace md
