// Test helper: writes small BMP files in the layouts common image tools produce.
#pragma once

#include "game/render/bmp_decoder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace bmptest {

// The number in each name is the bits per pixel. Bitfields32V5 has a 124-byte header with colour
// masks inside it; the others have a 40-byte header.
enum class Layout { Rgb24, Rgb32, Bitfields32V5, Palette8, Palette4 };

// Overwrites bytes that already exist, low byte first; the vector isn't grown, so o + 1 must be
// inside it.
inline void Put16(std::vector<uint8_t>& v, size_t o, uint32_t x) {
    v[o] = static_cast<uint8_t>(x);
    v[o + 1] = static_cast<uint8_t>(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, size_t o, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[o + i] = static_cast<uint8_t>(x >> (8 * i));
}

// Pixels are 0x00RRGGBB, top row first.
inline std::vector<uint8_t> EncodeBmp(const md::DecodedImage& img, Layout layout, bool topDown = false) {
    const uint32_t bpp = layout == Layout::Rgb24      ? 24
                         : layout == Layout::Palette8 ? 8
                         : layout == Layout::Palette4 ? 4
                                                      : 32;
    const uint32_t headerSize = layout == Layout::Bitfields32V5 ? 124 : 40;
    std::vector<uint32_t> palette;
    // Maps a colour to its palette position, given in order of first appearance.
    std::map<uint32_t, uint32_t> index;
    if (bpp <= 8) {
        for (uint32_t p : img.Pixels)
            if (!index.count(p)) {
                index[p] = static_cast<uint32_t>(palette.size());
                palette.push_back(p);
            }
        // The limit is 16 colours for Palette4 and 256 for Palette8; beyond it an index would not
        // fit its pixel.
        if (palette.size() > (1u << bpp)) throw std::runtime_error("too many colours for the palette");
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    const uint32_t stride = ((img.Width * bpp + 31) / 32) * 4;
    const uint32_t pixelOffset = 14 + headerSize + 4 * static_cast<uint32_t>(palette.size());
    // The zero fill supplies row padding and header fields not set below, and the 4-bit case
    // relies on it when it ORs half-bytes in.
    std::vector<uint8_t> v(pixelOffset + stride * img.Height, 0);
    v[0] = 'B';
    v[1] = 'M';
    Put32(v, 2, static_cast<uint32_t>(v.size()));
    Put32(v, 10, pixelOffset);
    Put32(v, 14, headerSize);
    Put32(v, 18, static_cast<uint32_t>(img.Width));
    // A negative height marks rows stored top first.
    Put32(v, 22, static_cast<uint32_t>(topDown ? -img.Height : img.Height));
    Put16(v, 26, 1);
    Put16(v, 28, bpp);
    // 3 says that colour masks apply, 0 that pixels are plain uncompressed values.
    Put32(v, 30, layout == Layout::Bitfields32V5 ? 3 : 0);
    Put32(v, 34, stride * img.Height);
    Put32(v, 46, static_cast<uint32_t>(palette.size()));
    if (layout == Layout::Bitfields32V5) {
        Put32(v, 54, 0x00FF0000);
        Put32(v, 58, 0x0000FF00);
        Put32(v, 62, 0x000000FF);
        Put32(v, 66, 0xFF000000);
    }
    // Low byte first, a 0x00RRGGBB colour lands as blue, green, red, zero, the order a BMP palette
    // uses.
    for (size_t i = 0; i < palette.size(); ++i) Put32(v, 14 + headerSize + 4 * i, palette[i]);
    for (int32_t y = 0; y < img.Height; ++y) {
        // Bottom-up files begin with the last picture row: with height 3, y = 0 goes to file row
        // 2.
        const int32_t fileRow = topDown ? y : img.Height - 1 - y;
        uint8_t* row = v.data() + pixelOffset + static_cast<size_t>(fileRow) * stride;
        for (int32_t x = 0; x < img.Width; ++x) {
            const uint32_t p = img.Pixels[static_cast<size_t>(y) * img.Width + x];
            switch (bpp) {
            case 24:
                row[3 * x] = p & 0xFF;
                row[3 * x + 1] = (p >> 8) & 0xFF;
                row[3 * x + 2] = (p >> 16) & 0xFF;
                break;
            case 32:
                row[4 * x] = p & 0xFF;
                row[4 * x + 1] = (p >> 8) & 0xFF;
                row[4 * x + 2] = (p >> 16) & 0xFF;
                row[4 * x + 3] = 0xFF;
                break;
            case 8: row[x] = static_cast<uint8_t>(index[p]); break;
            // The even pixel takes the high half and the odd one the low half, so indices 0 1 2 3
            // 4 become 01 23 40.
            default: row[x / 2] |= static_cast<uint8_t>((x & 1) == 0 ? index[p] << 4 : index[p]); break;
            }
        }
    }
    return v;
}

// Creates missing parent directories and replaces an existing file.
inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace bmptest
