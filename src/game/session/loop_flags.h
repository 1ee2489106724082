// The end flags of the nested screen loops and the quit request that ends them all.
#pragma once

#include "game/bool16.h"

namespace md {

struct LoopFlagsState {
    int16_t QuitRequested = False16;
    int16_t PlayEnd = False16;
    int16_t PauseEnd = False16;
    int16_t GameOverEnd = False16;
    int16_t StageSelectEnd = False16;
    int16_t OptionEnd = False16;
    int16_t RankingEnd = False16;
    int16_t NameEntryDone = False16;
};

extern LoopFlagsState LoopFlags;

// Sets every end flag and the quit request, and marks the running game as not to be ranked.
void RequestQuitAll();

} // namespace md
