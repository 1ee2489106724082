#include "platform/surface.h"

#include <gtest/gtest.h>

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

} // namespace
