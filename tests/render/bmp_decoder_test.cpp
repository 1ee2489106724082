/*
 * Encodes one tiny picture with EncodeBmp, then feeds the bytes to DecodeBmp either intact or
 * damaged. Intact files must give back the same size and pixels. Damaged ones are made by
 * overwriting header, palette or pixel bytes at fixed offsets, or by cutting the end off, and must
 * be refused. The offsets follow the field positions EncodeBmp writes, so a change of its layout
 * needs a matching change here.
 */
#include "bmp_writer.h"

#include "game/render/bmp_decoder.h"

#include <gtest/gtest.h>

#include <string>

using namespace md;
using bmptest::EncodeBmp;
using bmptest::Layout;

namespace {

// A 5 x 3 picture of at most 16 colours: odd width exercises row padding and half-byte pixels.
DecodedImage Picture() {
    DecodedImage img;
    img.Width = 5;
    img.Height = 3;
    const uint32_t colours[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x808080};
    // Gives colour numbers 0 3 6 2 5, then 2 5 1 4 0, then 4 0 3 6 2: all seven colours occur and
    // no two rows match, so swapped rows are noticed.
    for (int i = 0; i < 15; ++i) img.Pixels.push_back(colours[(i * 3 + i / 5) % 7]);
    return img;
}

bool Decode(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    return DecodeBmp(bytes.data(), bytes.size(), out, error);
}

} // namespace

TEST(BmpDecoder, ReadsTheCommonLayoutsBothWaysUp) {
    const DecodedImage img = Picture();
    for (Layout layout :
         {Layout::Rgb24, Layout::Rgb32, Layout::Bitfields32V5, Layout::Palette8, Layout::Palette4})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "layout " << static_cast<int>(layout) << " top-down " << topDown);
            DecodedImage out;
            std::string error;
            ASSERT_TRUE(Decode(EncodeBmp(img, layout, topDown), out, error)) << error;
            EXPECT_EQ(out.Width, 5);
            EXPECT_EQ(out.Height, 3);
            // Whole values are compared, so the 0xFF that the 32-bit layouts store in each fourth
            // byte must not reach the result.
            EXPECT_EQ(out.Pixels, img.Pixels);
        }
}

TEST(BmpDecoder, RefusesWhatItDoesNotRead) {
    const std::vector<uint8_t> good = EncodeBmp(Picture(), Layout::Rgb24);
    struct Case {
        const char* Name;
        size_t Offset;
        uint32_t Value;
        int Width; // bytes written: 1, 2 or 4
        const char* Reason;
    };
    // clang-format off
    const Case cases[] = {
        {"signature cleared",    0,  0,            2, "signature"},
        {"core header",          14, 12,           4, "header"},
        {"header past the end",  14, 100000,       4, "truncated BMP header"},
        {"zero width",           18, 0,            4, "size"},
        {"negative width",       18, 0xFFFFFFFF,   4, "size"},
        {"zero height",          22, 0,            4, "size"},
        {"most negative height", 22, 0x80000000,   4, "size"},
        {"two planes",           26, 2,            2, "plane"},
        {"16-bit",               28, 16,           2, "16-bit"},
        {"1-bit",                28, 1,            2, "1-bit"},
        {"run-length encoded",   30, 1,            4, "compressed"},
        {"pixels past the end",  10, 0xFFFFFF00,   4, "truncated BMP pixel data"},
        {"huge width",           18, 1u << 30,     4, "size"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> bad = good;
        // Writes the value low byte first, so 100000 becomes A0 86 01 00. Width keeps the patch
        // inside its field: planes (26) and bit depth (28) are neighbours of two bytes each.
        for (int i = 0; i < c.Width; ++i) bad[c.Offset + i] = static_cast<uint8_t>(c.Value >> (8 * i));
        DecodedImage out;
        std::string error;
        EXPECT_FALSE(Decode(bad, out, error));
        // Checking the reason stops a case from passing because some other check refused the file.
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    }
}

TEST(BmpDecoder, RefusesBadPalettesAndMasks) {
    DecodedImage out;
    std::string error;
    // A palette index beyond the palette's entries.
    std::vector<uint8_t> pal = EncodeBmp(Picture(), Layout::Palette8);
    // Two bytes are enough for the pixel offset: 14 + 40 + 4 * 7 palette entries = 82. The byte
    // there is the bottom-left pixel, and 200 is far beyond the seven entries.
    const uint32_t offset = pal[10] | (pal[11] << 8);
    pal[offset] = 200;
    EXPECT_FALSE(Decode(pal, out, error));
    EXPECT_NE(error.find("palette index"), std::string::npos) << error;
    // More palette entries than 4 bits allow.
    std::vector<uint8_t> big = EncodeBmp(Picture(), Layout::Palette4);
    // The low byte of the palette count, 7 before; 4-bit pixels can address 16 entries.
    big[46] = 17;
    EXPECT_FALSE(Decode(big, out, error));
    // Masks wider than 8 bits or with holes.
    for (uint32_t mask : {0x3FF00000u, 0x00F0F000u, 0u}) {
        std::vector<uint8_t> bf = EncodeBmp(Picture(), Layout::Bitfields32V5);
        // Replaces the red mask with ten adjoining bits, then two groups of four with a gap
        // between, then no bits.
        bmptest::Put32(bf, 54, mask);
        EXPECT_FALSE(Decode(bf, out, error)) << std::hex << mask;
    }
}

// Every truncation of a valid file is refused cleanly (the sanitizer build checks "cleanly").
TEST(BmpDecoder, EveryTruncationIsRefused) {
    for (Layout layout : {Layout::Rgb24, Layout::Bitfields32V5, Layout::Palette4}) {
        const std::vector<uint8_t> good = EncodeBmp(Picture(), layout);
        // Starts with the empty file and ends one byte short. For Rgb24 that last cut removes just
        // a padding byte, so the final row's padding is required too.
        for (size_t n = 0; n < good.size(); ++n) {
            const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
            DecodedImage out;
            std::string error;
            EXPECT_FALSE(Decode(cut, out, error)) << "length " << n;
        }
    }
}
