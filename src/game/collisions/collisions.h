// The collision and scoring pass of a frame of play: items collected or pulled in, the bomb
// award, player shots against enemies, destruction and score, the boss going down, the graze and
// the player being hit.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct CollisionState {
    // A test aid of the simulator (md-sim --invincible), never set by the game: the player-hit
    // step is skipped, so no bullet touches the ship.
    int16_t PlayerHitSkipped = False16;
    int32_t EnemiesDestroyed = 0; // enemies scored by the pass since this was last cleared
};

extern CollisionState Collisions;

// The whole pass, its steps in their fixed order.
void UpdateCollisions();

} // namespace md
