// Stage timeline steps that are not built yet, and the value they own.
#pragma once

#include <cstdint>

namespace md {

// Stage timeline: the frame counter of the current stage (the HUD reads it too).
struct StageTimelineState {
    int32_t StageFrame = 0;
};
extern StageTimelineState StageTimeline;

void UpdateStageTimeline();

} // namespace md
