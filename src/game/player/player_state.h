// The player's counters that live across frames.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct PlayerState {
    int32_t Score = 0;                 // -1 marks a game ended by a quit request: it is not ranked
    int16_t PlayerEntering = False16;  // a ship is flying in
    int16_t RespawnPending = False16;  // a ship was lost and lives remain
    int16_t GameOverPending = False16; // the last ship was lost
};

extern PlayerState Player;

} // namespace md
