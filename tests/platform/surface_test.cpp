#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::Rect;
using platform::Surface;

// A 4 x 4 source whose pixel (x, y) is 10 * y + x + 1, with a transparent (0) centre column.
Surface Source(int bpp) {
    Surface s = platform::CreateSurface(4, 4, bpp);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            platform::PutPixel(s, x, y, x == 2 ? 0 : static_cast<uint32_t>(10 * y + x + 1));
    return s;
}

TEST(Surface, KeyedCopySkipsZeroAndClipsAtEveryEdge) {
    for (int bpp : {16, 32}) {
        struct Row {
            int x, y;
            Rect src;
            int probeX, probeY;
            uint32_t expected;
        };
        const Row rows[] = {
            {0,  0, {0, 0, 4, 4},   0, 0, 1 }, // plain copy
            {0,  0, {0, 0, 4, 4},   2, 1, 99}, // key 0 leaves the destination
            {-2, 0, {0, 0, 4, 4},   0, 0, 99}, // clipped on the left: source column 2 (keyed) lands at 0
            {-2, 0, {0, 0, 4, 4},   1, 0, 4 }, // and column 3 at 1
            {6,  7, {0, 0, 4, 4},   7, 7, 2 }, // clipped at the right and bottom
            {1,  1, {1, 1, 3, 3},   1, 1, 12}, // a sub-rectangle
            {1,  1, {-1, -1, 2, 2}, 2, 2, 1 }, // a source rectangle reaching outside the source
        };
        for (const Row& r : rows) {
            Surface dst = platform::CreateSurface(8, 8, bpp);
            platform::FillSurface(dst, 99);
            platform::CopyRect(dst, r.x, r.y, Source(bpp), r.src, true);
            EXPECT_EQ(platform::GetPixel(dst, r.probeX, r.probeY), r.expected)
                << bpp << " bpp, copy to " << r.x << "," << r.y;
        }
        Surface dst = platform::CreateSurface(8, 8, bpp);
        platform::FillSurface(dst, 99);
        platform::CopyRect(dst, 0, 0, Source(bpp), Rect{0, 0, 4, 4}, false);
        EXPECT_EQ(platform::GetPixel(dst, 2, 1), 0u) << "an unkeyed copy copies zero too";
        platform::CopyRect(dst, 100, 100, Source(bpp), Rect{0, 0, 4, 4}, true); // wholly outside: nothing
    }
}

TEST(Surface, ColoursMapToBothDepthsWithRedInTheLowByte) {
    EXPECT_EQ(platform::MapColour(32, 0x0000FF), 0xFF0000u);
    EXPECT_EQ(platform::MapColour(32, 0xFF0000), 0x0000FFu);
    EXPECT_EQ(platform::MapColour(16, 0x0000FF), 0xF800u);
    EXPECT_EQ(platform::MapColour(16, 0x00FF00), 0x07E0u);
    EXPECT_EQ(platform::MapColour(16, 0xFFFFFF), 0xFFFFu);
    EXPECT_EQ(platform::UnmapColour(16, 0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(platform::UnmapColour(32, platform::MapColour(32, 0x123456)), 0x123456u);
}

TEST(Surface, FillClipsAndConvertsToXrgb) {
    Surface s = platform::CreateSurface(10, 5, 16);
    platform::FillRect(s, Rect{-5, 3, 3, 50}, platform::MapColour(16, 0xFFFFFF));
    EXPECT_EQ(platform::GetPixel(s, 2, 4), 0xFFFFu);
    EXPECT_EQ(platform::GetPixel(s, 3, 4), 0u);
    EXPECT_EQ(platform::GetPixel(s, 0, 2), 0u);
    std::vector<uint32_t> xrgb;
    platform::ConvertToXrgb(s, xrgb);
    ASSERT_EQ(xrgb.size(), 50u);
    EXPECT_EQ(xrgb[4 * 10 + 2], 0xFFFFFFu);
    EXPECT_EQ(xrgb[0], 0u);
}

// Every 16-bit value converts as the colour it stands for, at every position of a row (the vector
// blocks and the tail); a band converts only its own columns.
TEST(Surface, ConversionToXrgbMatchesTheColourOfEveryPixelAndBand) {
    Surface s = platform::CreateSurface(256, 256, 16);
    for (int i = 0; i < 65536; ++i) s.Pixels16[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 40503);
    std::vector<uint32_t> xrgb;
    platform::ConvertToXrgb(s, xrgb);
    ASSERT_EQ(xrgb.size(), 65536u);
    for (size_t i = 0; i < xrgb.size(); ++i)
        ASSERT_EQ(xrgb[i], platform::MapColour(32, platform::UnmapColour(16, s.Pixels16[i])))
            << "pixel " << i;

    struct Band {
        int left, right, width;
    };
    for (const Band b : {
             Band{3,   14,  11},
             Band{-5,  9,   9 },
             Band{250, 300, 6 },
             Band{7,   7,   0 }
    }) {
        platform::ConvertColumnsToXrgb(s, platform::ColumnBand{b.left, b.right}, xrgb);
        ASSERT_EQ(xrgb.size(), static_cast<size_t>(b.width) * 256) << b.left << ".." << b.right;
        const int left = std::max(b.left, 0);
        for (int y = 0; y < 256; y += 51)
            for (int x = 0; x < b.width; ++x)
                ASSERT_EQ(
                    xrgb[static_cast<size_t>(y * b.width + x)],
                    platform::MapColour(32, platform::UnmapColour(16, platform::GetPixel(s, left + x, y))))
                    << "band " << b.left << ".." << b.right << " at " << x << "," << y;
    }
}

// The doubled band is sharp and shows the same picture: every 2 x 2 block of the output is the
// converted pixel under it, at both depths and for bands clipped at either edge, and the output's
// pitch beyond the doubled rows is left alone.
TEST(Surface, DoubledBandIsTheConvertedBandInUniformTwoByTwoBlocks) {
    constexpr uint32_t Untouched = 0xDEADBEEFu;
    for (int bpp : {16, 32}) {
        Surface s = platform::CreateSurface(37, 9, bpp);
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Width; ++x)
                platform::PutPixel(
                    s, x, y, static_cast<uint32_t>((y * 37 + x + 1) * 2654435761u) >> (bpp == 16 ? 16 : 8));
        for (const platform::ColumnBand band : {
                 platform::ColumnBand{0,  37},
                 platform::ColumnBand{5,  18},
                 platform::ColumnBand{-3, 4 },
                 platform::ColumnBand{30, 50}
        }) {
            std::vector<uint32_t> converted;
            platform::ConvertColumnsToXrgb(s, band, converted);
            const int w = static_cast<int>(converted.size()) / s.Height, pitch = 2 * w + 3;
            std::vector<uint32_t> out(static_cast<size_t>(pitch) * 2 * s.Height, Untouched);
            platform::DoubleColumnsToXrgb(s, band, out.data(), pitch);
            for (int y = 0; y < 2 * s.Height; ++y) {
                for (int x = 0; x < pitch; ++x) {
                    const uint32_t got = out[static_cast<size_t>(y * pitch + x)];
                    const uint32_t want =
                        x < 2 * w ? converted[static_cast<size_t>(y / 2 * w + x / 2)] : Untouched;
                    ASSERT_EQ(got, want)
                        << bpp << " bpp, band " << band.Left << ".." << band.Right << " at " << x << "," << y;
                }
            }
        }
    }
}

// Fills of byte-wise uniform values (black, white) and of any other value, whole rows or parts of
// them, at both depths, touch exactly their rectangle.
TEST(Surface, FillsWriteTheirRectangleOnly) {
    struct Row {
        int bpp;
        uint32_t value;
        Rect r;
    };
    const Row rows[] = {
        {16, 0xFFFF,     {0, 0, 37, 5}}, // whole rows, memset
        {16, 0x1234,     {0, 1, 37, 4}}, // whole rows, pattern blocks and a tail
        {16, 0x1234,     {3, 0, 36, 5}}, // parts of rows
        {16, 0xF800,     {5, 2, 6, 3} }, // one pixel
        {32, 0xFFFFFF,   {1, 1, 30, 4}},
        {32, 0x00123456, {0, 0, 37, 5}},
    };
    for (const Row& row : rows) {
        Surface s = platform::CreateSurface(37, 5, row.bpp);
        platform::FillSurface(s, 7);
        platform::FillRect(s, row.r, row.value);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x) {
                const bool inside = x >= row.r.Left && x < row.r.Right && y >= row.r.Top && y < row.r.Bottom;
                ASSERT_EQ(platform::GetPixel(s, x, y), inside ? row.value : 7u)
                    << row.bpp << " bpp value " << row.value << " at " << x << "," << y;
            }
    }
}

} // namespace
