// Feeds arbitrary bytes to the WAV reader as a file image (16-byte format minimum) and as a memory
// image (14), then decodes whatever parses. Any read outside the input shows under the sanitizers.
#include "platform/mixer/wave_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read one past the end is caught.
    std::vector<uint8_t> image(data, data + size);
    for (uint32_t minFmt : {16u, 14u}) {
        platform::WaveImage wave;
        std::string error;
        if (!platform::ParseWave(image.data(), image.size(), wave, error, minFmt)) continue;
        if (wave.DataBytes > 0 &&
            (wave.Data < image.data() || wave.Data + wave.DataBytes > image.data() + image.size())) {
            __builtin_trap();
        }
        platform::Sound sound;
        if (platform::DecodeWave(wave, sound, error)) {
            if (sound.Data->Frames() * sound.BlockAlign != sound.DataBytes ||
                sound.DataBytes > wave.DataBytes) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
