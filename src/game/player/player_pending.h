// Player shot and bomb steps that are not built yet, and the value they own.
#pragma once

#include <cstdint>

namespace md {

// Player bombs: frames left of the running bomb; 1 for a bomb fired with the button.
struct BombState {
    int32_t BombTimer = 0;
    int32_t BombIsManual = 0;
};
extern BombState Bomb;

void UpdatePlayerShots();
void FirePlayerGuns();
void UpdateBomb();

} // namespace md
