// The stage timeline: the frame counter of the stage and the schedule's actions at fixed frames.
#pragma once

#include "game/session/stage_timeline_state.h"

namespace md {

// Counts the frame and, unless the boss is present or defeated, runs the actions the schedule of
// StageIndex lists at the new StageFrame, in order.
void UpdateStageTimeline();

} // namespace md
