/*
 * Decodes an uncompressed BMP of 4, 8, 24 or 32 bits per pixel from memory into 0x00RRGGBB values,
 * top row first. DecodeBmp works through header, colour masks, palette and pixels, and tests each
 * part's range with Reader::Has before reading it, because U16 and U32 do no check themselves. A
 * failure returns false with the reason in error. The output is left alone until the pixel range
 * has passed, but a bad palette index can still stop the work with the image partly filled.
 */
#include "game/render/bmp_decoder.h"

namespace md {

namespace {

// With both sides bounded, the pixel count is at most 268435456 and the row offsets computed in
// int32_t cannot overflow.
constexpr int32_t MaxSide = 16384;

struct Reader {
    const uint8_t* Data;
    std::size_t Size;

    // Subtracting instead of adding avoids overflow from large offsets. With Size 60, offset 54
    // and count 12, only 6 bytes remain, so the answer is false.
    bool Has(uint64_t offset, uint64_t count) const { return offset <= Size && count <= Size - offset; }
    uint32_t U16(std::size_t o) const { return static_cast<uint32_t>(Data[o] | (Data[o + 1] << 8)); }
    uint32_t U32(std::size_t o) const {
        return static_cast<uint32_t>(Data[o]) | (static_cast<uint32_t>(Data[o + 1]) << 8) |
               (static_cast<uint32_t>(Data[o + 2]) << 16) | (static_cast<uint32_t>(Data[o + 3]) << 24);
    }
};

// A contiguous mask of 1 to 8 bits: where it starts and how wide it is.
struct Channel {
    uint32_t Shift = 0;
    uint32_t Bits = 0;
};

// Mask 0x7E0 gives Shift 5 and Bits 6. Mask 0x5 gives one bit and leaves a second one over, so it
// is refused. Zero has to be refused first, because the search for the lowest set bit would not
// end. After a false result the channel may be half written.
bool MakeChannel(uint32_t mask, Channel& c) {
    if (mask == 0) return false;
    c.Shift = 0;
    while (((mask >> c.Shift) & 1u) == 0) ++c.Shift;
    const uint32_t m = mask >> c.Shift;
    c.Bits = 0;
    while (c.Bits < 32 && ((m >> c.Bits) & 1u) != 0) ++c.Bits;
    if (c.Bits > 8) return false;
    return (c.Bits == 32 ? 0u : (m >> c.Bits)) == 0; // contiguous
}

uint32_t Extract(uint32_t v, const Channel& c) {
    const uint32_t max = (1u << c.Bits) - 1u;
    const uint32_t x = (v >> c.Shift) & max;
    // Scales to 0..255, and half of max is added to round to the nearest value: 16 in a 5-bit
    // channel gives (4080 + 15) / 31 = 132. Bits is at least 1, so max is not zero.
    return (x * 255u + max / 2) / max;
}

bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

} // namespace

bool DecodeBmp(const uint8_t* data, std::size_t size, DecodedImage& out, std::string& error) {
    const Reader in{data, size};
    if (!in.Has(0, 14 + 40)) return Fail(error, "file too short for a BMP header");
    if (data[0] != 'B' || data[1] != 'M') return Fail(error, "no BMP signature");
    const uint32_t pixelOffset = in.U32(10);
    const uint32_t headerSize = in.U32(14);
    if (headerSize < 40)
        return Fail(error, "unsupported BMP header (size " + std::to_string(headerSize) + ")");
    // Headers longer than 40 bytes are accepted; the extra length matters later because the
    // palette follows it.
    if (!in.Has(14, headerSize)) return Fail(error, "truncated BMP header");
    const int32_t width = static_cast<int32_t>(in.U32(18));
    const int32_t rawHeight = static_cast<int32_t>(in.U32(22));
    const uint32_t planes = in.U16(26), bpp = in.U16(28), compression = in.U32(30);
    const uint32_t coloursUsed = in.U32(46);
    if (planes != 1) return Fail(error, "BMP plane count is not 1");
    // This has to come before the height is negated below, since the lowest int32_t value has no
    // positive counterpart.
    if (width <= 0 || width > MaxSide || rawHeight == 0 || rawHeight < -MaxSide || rawHeight > MaxSide)
        return Fail(error,
                    "unsupported BMP size " + std::to_string(width) + " x " + std::to_string(rawHeight));
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;

    // The default layout for 32-bit pixels without masks: blue in the lowest byte, then green and
    // red, with the top byte ignored.
    Channel red{16, 8}, green{8, 8}, blue{0, 8};
    if (compression == 3 && bpp == 32) {
        // The masks begin at 54 both when they follow a 40-byte header and when they are part of a
        // longer one.
        if (!in.Has(54, 12)) return Fail(error, "truncated BMP colour masks");
        if (!MakeChannel(in.U32(54), red) || !MakeChannel(in.U32(58), green) ||
            !MakeChannel(in.U32(62), blue))
            return Fail(error, "unsupported BMP colour masks");
    } else if (compression != 0) {
        return Fail(error, "compressed BMP (method " + std::to_string(compression) + ") is not supported");
    }
    if (bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail(error, std::to_string(bpp) + "-bit BMP is not supported");

    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        const uint32_t maxEntries = 1u << bpp;
        // A count of zero stands for the full table, 16 or 256 entries.
        const uint32_t entries = coloursUsed == 0 ? maxEntries : coloursUsed;
        if (entries > maxEntries) return Fail(error, "BMP palette larger than its bit depth allows");
        const uint64_t paletteOffset = 14ull + headerSize;
        if (!in.Has(paletteOffset, 4ull * entries)) return Fail(error, "truncated BMP palette");
        for (uint32_t i = 0; i < entries; ++i) {
            const std::size_t o = static_cast<std::size_t>(paletteOffset + 4ull * i);
            // Entries are stored as blue, green, red and an unused byte, and are turned round here
            // to match the output.
            palette.push_back((static_cast<uint32_t>(data[o + 2]) << 16) |
                              (static_cast<uint32_t>(data[o + 1]) << 8) | data[o]);
        }
    }

    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which gives 12
    // bytes. The 64-bit type also keeps the total below from wrapping.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
    if (!in.Has(pixelOffset, stride * static_cast<uint64_t>(height)))
        return Fail(error, "truncated BMP pixel data");

    out.Width = width;
    out.Height = height;
    out.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first: with height 3, output row 0
        // comes from file row 2.
        const int32_t fileRow = topDown ? y : height - 1 - y;
        const uint8_t* row = data + pixelOffset + stride * static_cast<uint64_t>(fileRow);
        uint32_t* dst = out.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            switch (bpp) {
            case 4:
            case 8: {
                // With 4 bits, the even pixel is in the high half of the byte: 0x2F gives 2 and
                // then 15.
                const uint32_t index =
                    bpp == 8 ? row[x] : ((x & 1) == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0Fu);
                // The palette may hold fewer entries than the bit depth can address, such as 10
                // entries and an index of 12.
                if (index >= palette.size()) return Fail(error, "BMP palette index out of range");
                pixel = palette[index];
                break;
            }
            case 24: {
                const uint8_t* p = row + 3 * x;
                pixel = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
                break;
            }
            default: {
                const uint8_t* p = row + 4 * x;
                const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                   (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
                pixel = (Extract(v, red) << 16) | (Extract(v, green) << 8) | Extract(v, blue);
                break;
            }
            }
            dst[x] = pixel;
        }
    }
    return true;
}

} // namespace md
