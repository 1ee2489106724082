// The stage timeline: the frame counter of the stage and the schedule's actions at fixed frames.
#pragma once

#include <cstdint>

namespace md {

struct StageTimelineState {
    int32_t StageFrame = 0; // updates of the stage so far; the HUD reads it too
};
extern StageTimelineState StageTimeline;

// Counts the frame and, unless the boss is present or defeated, runs the actions the schedule of
// StageIndex lists at the new StageFrame, in order.
void UpdateStageTimeline();

} // namespace md
