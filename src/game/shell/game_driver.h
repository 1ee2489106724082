// The game loop and the stage flow: live play, replay and the demo run the same frame.
#pragma once

#include "game/bool16.h"
#include "game/shell/game_steps_pending.h"

#include <cstdint>

namespace md {

struct GameDriverState {
    int32_t ReplaySlot = 0; // ranking entry played back (replay and demo)
    int32_t ReplaySeed = 0; // random seed of the current stage
    // The player's values when the stage began (live play), stored with the stage's recording.
    int32_t StageStartScore = 0;
    int32_t StageStartItemPoints = 0;
    int32_t StageStartLives = 0;
    int32_t StageStartBombStock = 0;
    int32_t StageClearTimer = 0; // frames since the boss went down
    int16_t StageClearShown = False16;
    int32_t AllCleared = 0; // 1 once a live game cleared its last stage
};

extern GameDriverState GameDriver;

// Runs one game to its end; the starter has set PlaybackMode, StartStage, Lap and, for live
// play, the player's starting values.
void RunGame();
// One frame of play in its fixed order. False when the game ended during the frame.
bool RunGameFrame();

// Sets up the stage (Lap, StageIndex); with PlayEnd set it only clears the game state.
void InitStage();
// One frame of the stage-clear sequence: 160 frames of "STAGE CLEAR", then the next stage, the
// next lap or the end of the game.
void StageClearStep();

// The ranking entry being played back (ReplaySlot, kept within the ranking).
const RankingEntry& ReplayEntry();

// Replay playback: jump to the next or the previous recorded stage.
void ReplayNextStage();
void ReplayPrevStage();

// A live game from stage select (StartStage set by the caller: -1 all stages).
void StartLiveGame();
// Plays back ranking entry slot.
void StartReplay(int32_t slot);
// The attract-mode demo: one recorded stage of a random ranked game.
void StartDemo();

} // namespace md
