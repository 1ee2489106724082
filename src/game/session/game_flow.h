// Where the game stands: playback mode, stage and lap.
#pragma once

#include <cstdint>

namespace md {

enum : int32_t { PlaybackLive = 0, PlaybackReplay = 1, PlaybackDemo = 2 };
// A seek asked for by a key in replay playback: where to.
enum : int32_t { SeekNone = 0, SeekToStageStart = 1, SeekBack = 2, SeekForward = 3, SeekToBoss = 4 };

struct GameFlowState {
    int32_t PlaybackMode = PlaybackLive;
    int32_t StageIndex = 0;
    int32_t LastStageIndex = 4;
    int32_t Lap = 0;
    int32_t LastLapIndex = 1;
    int32_t StartStage = -1; // -1 for a full game, else the stage chosen on stage select
    int32_t LapLevel = 0;
    int32_t SeekRequest = SeekNone; // set by the input step, carried out by the frame (replay only)
    int16_t Practice = 0;           // a live game taken over from a replay: never ranked
};

extern GameFlowState GameFlow;

} // namespace md
