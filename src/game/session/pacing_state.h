// The frame pacing's values: deadlines, the target rate and the measured rate the HUD shows.
#pragma once

#include <cstdint>

namespace md {

struct PacingState {
    int32_t FrameTimeLast = 0;
    int32_t FrameDeadline = 0;
    int32_t TargetFps = 40;
    int16_t SlowdownEnabled = -1;
    int32_t FpsAccumMs = 0;
    int32_t FpsFrameCount = 0;
    float MeasuredFps = 0.0f;
};

extern PacingState Pacing;

} // namespace md
