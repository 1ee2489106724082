// A stage played with its sound effects heard: the generated effects on the manual mixer device,
// 1/40 s of the final mix rendered after each frame, measured as it goes.
#pragma once

#include "sim_options.h"

#include <cstdint>
#include <vector>

namespace sim {

inline constexpr int SoundRate = 44100;

struct StageSound {
    uint64_t Digest = 0;
    int64_t Frames = 0;
    int64_t Starts = 0; // buffers started, once a frame each
    int32_t BusiestStarts = 0;
    int64_t BusiestFrame = 0;
    int64_t LoudestFrame = 0;       // the frame after which the loudest stretch was mixed
    int Peak = 0;                   // largest output sample
    float LoudestSum = 0;           // before the limiter
    uint64_t Limited = 0;           // output samples the limiter changed
    uint64_t HardClipped = 0;       // output samples at full scale
    double NsPerBuffer = 0;         // mixing time per 512 frames
    std::vector<float> WindowRmsDb; // RMS of each whole 5 s of the mix, dBFS
};

// The stage runs heard: stage `stage` of the first lap by the autopilot with the ship never lost,
// so that it runs to its end.
SimOptions SoundStageOptions(int32_t stage);

// The run of SoundStageOptions(stage) at effect volume seVolume, the effects read from the
// program's Data/Se. With allAtFrame >= 0 every one of the thirteen buffers is started, at the
// centre, after that frame as well.
StageSound PlayStageWithSound(int32_t stage, int32_t seVolume, int64_t allAtFrame = -1);

} // namespace sim
