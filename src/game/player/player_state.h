// The player's counters that live across frames.
#pragma once

#include <cstdint>

namespace md {

struct PlayerState {
    int32_t Score = 0; // -1 marks a game ended by a quit request: it is not ranked
};

extern PlayerState Player;

} // namespace md
