// Our own bounds-checked BMP reader: uncompressed 24- and 32-bit images (32-bit also with
// bit-field masks), 8-bit and 4-bit palettes, bottom-up and top-down. Anything else, and any
// file whose parts do not fit its real size, is refused with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace md {

struct DecodedImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels; // 0x00RRGGBB, top row first
};

// False with the reason in error when the bytes are not a BMP this reader accepts.
bool DecodeBmp(const uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);

} // namespace md
