// Bombs: the bomb button, and the forty frames of a running bomb (two rings of harmless shots;
// for a bomb fired with the button also ten frames of random damage and explosions).
#pragma once

#include <cstdint>

namespace md {

inline constexpr int32_t BombFrames = 40;

struct BombState {
    int32_t BombTimer = 0;    // frames left of the running bomb, 40 at its start
    int32_t BombIsManual = 0; // 1 for a bomb fired with the button, 0 for one spent by a hit
};
extern BombState Bomb;

// The bomb's common start: the stock spent, enemy fire held, every bullet turned into a small
// explosion, the screen flashed and shaken for at least shakeFrames.
void StartBomb(int32_t manual, int32_t shakeFrames);

// The bomb button, then one frame of the running bomb.
void UpdateBomb();

} // namespace md
