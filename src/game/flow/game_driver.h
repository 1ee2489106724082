// The game loop and the stage flow: live play, replay and the demo run the same frame.
#pragma once

#include "game/persistence/ranking.h"
#include "game/session/game_driver_state.h"

#include <cstdint>

namespace md {

// Runs one game to its end; the starter has set PlaybackMode, StartStage, Lap and, for live
// play, the player's starting values.
void RunGame();
// One frame of play in its fixed order. False when the game ended during the frame.
bool RunGameFrame();
// A playback frame as RunGameFrame plays it, without the window's events, the devices, drawing
// or pacing (a replay seek). False when the game ended during the frame.
bool RunSeekFrame();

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

// The three starters return at once, starting nothing, while a quit is pending.
// A live game from stage select (StartStage set by the caller: -1 all stages).
void StartLiveGame();
// Plays back ranking entry slot.
void StartReplay(int32_t slot);
// The attract-mode demo: one recorded stage of a random ranked game.
void StartDemo();

} // namespace md
