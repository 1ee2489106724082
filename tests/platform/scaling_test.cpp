#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Output size -> fitted picture, whole-number scale, filter, and where the full-screen picture's
// lit band (columns 136..503: the playfield and its border bars) lands on the output. Worked out by hand: the
// limiting side fills the output, the other keeps 4:3 (or 3:4), rounded; sharp only when the
// fitted size is a whole multiple of the picture, else sharp to the next multiple and smoothed.
TEST(Scaling, ChoosesSharpWholeMultiplesAndSmoothsEveryOtherSize) {
    struct Row {
        int outW, outH, picW, picH;
        int left, top, width, height, scale;
        bool smooth;
        int bandLeft, bandRight;
    };
    // clang-format off
    const Row rows[] = {
        // full screen: the 640 x 480 picture on a desktop
        {1280, 1024, 640, 480,   0,  32, 1280,  960, 2, false,  272, 1008},
        {1920, 1080, 640, 480, 240,   0, 1440, 1080, 3, true,   546, 1374},
        {2560, 1440, 640, 480, 320,   0, 1920, 1440, 3, false,  728, 1832},
        {1366,  768, 640, 480, 171,   0, 1024,  768, 2, true,   388,  977},
        {1280,  800, 640, 480, 106,   0, 1067,  800, 2, true,   332,  946},
        { 640,  480, 640, 480,   0,   0,  640,  480, 1, false,  136,  504},
        {3840, 2160, 640, 480, 480,   0, 2880, 2160, 5, true,  1092, 2748},
        // windowed: the 360 x 480 picture in the client area of each size step
        // windowed: the 360 x 480 picture in the client area of each size step; the band is
        // clipped to the picture's width
        { 360,  480, 360, 480,   0,   0,  360,  480, 1, false,  136,  360},
        { 420,  560, 360, 480,   0,   0,  420,  560, 2, true,   158,  420},
        { 600,  800, 360, 480,   0,   0,  600,  800, 2, true,   226,  600},
        { 720,  960, 360, 480,   0,   0,  720,  960, 2, false,  272,  720},
    };
    // clang-format on
    for (const Row& r : rows) {
        const platform::ScalePlan plan = platform::ChooseScale(r.outW, r.outH, r.picW, r.picH);
        const std::string where = std::to_string(r.outW) + "x" + std::to_string(r.outH);
        EXPECT_EQ(plan.Left, r.left) << where;
        EXPECT_EQ(plan.Top, r.top) << where;
        EXPECT_EQ(plan.Width, r.width) << where;
        EXPECT_EQ(plan.Height, r.height) << where;
        EXPECT_EQ(plan.Scale, r.scale) << where;
        EXPECT_EQ(plan.Smooth, r.smooth) << where;
        const platform::ColumnBand band =
            platform::OutputColumns(plan, r.picW, platform::ColumnBand{136, 504});
        EXPECT_EQ(band.Left, r.bandLeft) << where;
        EXPECT_EQ(band.Right, r.bandRight) << where;
    }
}

TEST(Scaling, AnEmptyOutputOrPictureGivesAnEmptyPlan) {
    for (const auto& [ow, oh, pw, ph] : {
             std::array{0,   0,   640, 480},
             std::array{640, 480, 0,   480}
    }) {
        const platform::ScalePlan plan = platform::ChooseScale(ow, oh, pw, ph);
        EXPECT_EQ(plan.Width, 0);
        EXPECT_EQ(plan.Height, 0);
    }
}

} // namespace
