// Seeking in a replayed stage: the stage re-simulated from its start to a frame, headless (no
// drawing, no sound, no devices, no waiting), checking each digest its stage file holds.
#pragma once

#include <cstdint>

namespace md {

enum class SeekEnd {
    Reached,      // the target frame
    RecordingEnd, // the frame before the one the recording cannot play: its input runs out, the
                  // game ends or the stage moves on
    Differs,      // a stored digest differs: the state is not the recorded one
};

struct SeekResult {
    SeekEnd End = SeekEnd::Reached;
    int32_t Frame = 0;     // frames of the stage completed
    uint64_t Digest = 0;   // the state digests of frames 1..Frame folded in order
    int32_t DiffersAt = 0; // Differs: the frame whose stored digest differs
};

// Plays the replayed stage (Lap, StageIndex) from its start to targetFrame completed frames, or
// to the last frame the recording plays through when that comes first. The game state is then
// exactly the playback's after that frame; with Differs it must not be played on. The screens'
// hooks are never called: the frame that would open one is not played.
SeekResult SeekReplayStage(int32_t targetFrame);

// The miss count the replayed stage (Lap, StageIndex) began with in the recorded game. No stage
// file holds it, but its digests count it: the playback's own start value when the stage's first
// digest agrees, else the first of 0..40 that does. The stage is left begun afresh or played a
// little; begin it again before playing it back.
int32_t RecordedStartMissCount();

inline constexpr int32_t SeekStepFrames = 400; // 10 seconds at 40 frames a second
inline constexpr int32_t BossArrivalFrame = 7000;
inline constexpr int32_t MsPerFrame = 25;

// Carries out GameFlow.SeekRequest (and clears it): the seek, then the stage's song from the
// matching place, or silence once the boss fell. A digest that differs shows "replay differs at
// frame N" for two seconds and ends the playback.
void SeekOnRequest();

} // namespace md
