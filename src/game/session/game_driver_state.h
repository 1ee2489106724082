// The stage flow's own values: the replay slot and seed, the player's values at the stage's start
// and the stage-clear sequence.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct GameDriverState {
    int32_t ReplaySlot = 0; // ranking entry played back (replay and demo)
    int32_t ReplaySeed = 0; // random seed of the current stage
    // The first lap with a stage file of the game played back (a game recorded from lap 2 on has
    // none of lap 1); replay stage jumps stay within it and the last lap reached.
    int32_t ReplayFirstLap = 0;
    // The player's values when the stage began (live play), stored with the stage's recording.
    int32_t StageStartScore = 0;
    int32_t StageStartItemPoints = 0;
    int32_t StageStartLives = 0;
    int32_t StageStartBombStock = 0;
    // The miss count when the stage began (every mode): no stage file holds it, and a replay seek
    // starts the stage again from it.
    int32_t StageStartMissCount = 0;
    int32_t StageClearTimer = 0; // frames since the boss went down
    int16_t StageClearShown = False16;
    int32_t AllCleared = 0; // 1 once a live game cleared its last stage
};

extern GameDriverState GameDriver;

} // namespace md
