// Sample memory in the mixer's format: signed 16-bit stereo frames, left then right.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct SampleData {
    std::vector<int16_t> Samples; // 2 per frame
    uint32_t Frames() const { return static_cast<uint32_t>(Samples.size() / 2); }
};

// A decoded sound: its samples, its rate and the frame size of the file it came from, so that
// positions and sizes can be given in the file's bytes.
struct Sound {
    std::shared_ptr<const SampleData> Data;
    uint32_t Rate = 0;
    uint32_t BlockAlign = 0;
    uint32_t DataBytes = 0; // whole frames of the file's format
};

} // namespace platform
