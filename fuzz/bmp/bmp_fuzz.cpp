// libFuzzer target: any bytes as an image file for the BMP decoder. Whatever it accepts must have
// one pixel for every cell of its size; any read outside the input shows under the sanitizers.
#include "game/render/bmp_decoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read one past the end is caught.
    const std::vector<uint8_t> image(data, data + size);
    md::DecodedImage out;
    std::string error;
    if (md::DecodeBmp(image.data(), image.size(), out, error)) {
        if (out.Width <= 0 || out.Height <= 0 ||
            out.Pixels.size() != static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    return 0;
}
