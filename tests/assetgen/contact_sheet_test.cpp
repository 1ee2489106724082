// The contact sheets: PNG files any viewer opens, showing every generated image at twice its size.
#include <gtest/gtest.h>

#include <zlib.h>

#include "contact_sheet.h"
#include "generated.h"
#include "png.h"
#include "sheets.h"

namespace assetgen::testing {
namespace {

TEST(AssetgenPng, RoundTripsAndBadFilesAreRefused) {
    Image img(7, 5);
    // Each colour part stays within its byte (at most 6 * 0x25, 4 * 0x33 and 7 * 9), so none
    // spills into the next.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.At(x, y) = static_cast<uint32_t>(x * 0x250000 + y * 0x3300 + (x ^ y) * 9);
    const std::vector<uint8_t> good = EncodePng(img);
    const auto back = DecodePng(good);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width, 7);
    EXPECT_EQ(back->Height, 5);
    EXPECT_EQ(back->Pixels, img.Pixels);

    // Flips one bit at a byte offset. Offset 19 is the low byte of the width, after the 8-byte
    // signature and the 8 bytes of chunk length and type. Offset 33 follows the 25-byte header
    // chunk and is the top byte of the next chunk's length, which then exceeds a billion.
    auto flipped = [&](size_t at) {
        auto b = good;
        b[at] ^= 0x40;
        return b;
    };
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", {}},
        {"signature", flipped(1)},
        {"header width, checksum now wrong", flipped(8 + 8 + 3)},
        {"cut in the pixel data", std::vector<uint8_t>(good.begin(), good.begin() + 50)},
        {"chunk length past the end", flipped(8 + 25)},
        {"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12)},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePng(c.Bytes, &error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
}

// Every sheet and the font get a sheet; below the header each sheet pixel fills a 2 x 2 block,
// except where the grid and the labels are drawn.
TEST(AssetgenContactSheets, ShowEverySheetZoomedUnderItsHeader) {
    std::string error;
    const std::vector<Asset> sheets = ContactSheets(Generated(), &error);
    // One more than the table because the font has a sheet too.
    ASSERT_EQ(sheets.size(), std::size(SpriteSheetTable) + 1) << error;
    for (const Asset& a : sheets) {
        const std::string bmp = a.Path.substr(0, a.Path.size() - 4) + ".bmp";
        const Image sheet = Picture(bmp);
        const auto png = DecodePng(a.Bytes, &error);
        ASSERT_TRUE(png) << a.Path << ": " << error;
        // The sheet may be wider than the picture, but its height must match exactly.
        EXPECT_GE(png->Width, 2 * sheet.Width) << a.Path;
        ASSERT_EQ(png->Height, ContactHeader + 2 * sheet.Height) << a.Path;
        int same = 0, lit = 0;
        for (int y = 0; y < 2 * sheet.Height; ++y)
            for (int x = 0; x < 2 * sheet.Width; ++x) {
                const uint32_t want = sheet.At(x / 2, y / 2);
                same += png->At(x, ContactHeader + y) == want;
                // Makes sure the source picture is not blank, as a blank one would prove little by
                // matching.
                lit += want != 0;
            }
        EXPECT_GT(lit, 0) << a.Path;
        // Of the 4 * width * height zoomed pixels, more than 80 percent must equal the source, yet
        // not all of them, since the grid has to cover some.
        EXPECT_GT(same, 4 * sheet.Width * sheet.Height * 8 / 10)
            << a.Path << ": the picture is mostly covered";
        EXPECT_LT(same, 4 * sheet.Width * sheet.Height) << a.Path << ": no grid drawn";
    }
}

TEST(AssetgenContactSheets, TinyTextDrawsKnownSignsOnly) {
    Image img(40, 7);
    // The returned width is two 3-pixel signs and the 1-pixel gap between them.
    EXPECT_EQ(DrawTinyText(img, 0, 0, "a1", 0xFFFFFF, 1), 7);
    int lit = 0;
    for (uint32_t p : img.Pixels) lit += p != 0;
    EXPECT_EQ(lit, 10 + 8); // "A" and "1" in the 3 x 5 font
    // Signs the font lacks must leave the image untouched.
    Image blank(40, 7);
    DrawTinyText(blank, 0, 0, "~~", 0xFFFFFF, 1);
    EXPECT_EQ(blank.Pixels, std::vector<uint32_t>(40 * 7, 0));
}

} // namespace
} // namespace assetgen::testing
