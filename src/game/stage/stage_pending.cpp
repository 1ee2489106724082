#include "game/stage/stage_pending.h"

namespace md {

StageTimelineState StageTimeline;

// clang-format off
void UpdateStageTimeline() { StageTimeline.StageFrame += 1; } // only the frame count: the wave schedule is not built yet
// clang-format on

} // namespace md
