#include "game/player/player_pending.h"

namespace md {

BombState Bomb;

// clang-format off
void UpdatePlayerShots() {}     // player weapons are not built yet
void FirePlayerGuns() {}        // player weapons are not built yet
void UpdateBomb() {}            // player bombs are not built yet
// clang-format on

} // namespace md
