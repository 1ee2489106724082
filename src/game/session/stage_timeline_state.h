// The stage timeline's frame counter: the stage flow, the boss and the HUD read it.
#pragma once

#include <cstdint>

namespace md {

struct StageTimelineState {
    int32_t StageFrame = 0; // updates of the stage so far
};
extern StageTimelineState StageTimeline;

} // namespace md
