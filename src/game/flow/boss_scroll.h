// The boss check that opens every frame of play: boss presence and gauge, the background scroll
// speed, and the stage-clear sequence once the boss is down.
#pragma once

#include "game/session/boss_state.h"

namespace md {

void CheckBossAndScroll();

} // namespace md
