/*
 * Checks angle, distance, circle and centre calculations against hand-picked points, exactly where
 * rounding is part of the contract and within a tolerance elsewhere. The player functions read the
 * shared Pools, so the last test empties them before adding a ship and again afterwards, leaving
 * nothing behind for other tests.
 */
#include "game/objects/geometry.h"
#include "game/objects/pools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace md;

TEST(Geometry, DegreeFactorIsTheSinglePrecisionConstant) {
    uint32_t bits = 0;
    std::memcpy(&bits, &DegToRad, sizeof bits);
    EXPECT_EQ(bits, 0x3C8EFA35u);
}

TEST(Geometry, AngleToCases) {
    struct Case {
        float X1, Y1, X2, Y2, Expected, Tolerance;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0,   0,  10,  90.0f, 1e-4f}, // dx 0 becomes 0.000001: about 90, not exactly
        {0, 0,   0, -10, -90.0f, 1e-4f},
        {10, 0,  0,   0, 180.0f, 0.0f},
        {0, 0, -10, -10, 225.0f, 1e-4f},
        {0, 0,  10,   0,   0.0f, 0.0f},
        {0, 0,  10,  10,  45.0f, 1e-4f},
        {0, 0, -10,  10, 135.0f, 1e-4f},
        {0, 0,  10, -10, -45.0f, 1e-4f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.X1 << "," << c.Y1 << ")->(" << c.X2 << "," << c.Y2 << ")");
        // Targets to the left have 180 added to the arctangent, which gives the range checked
        // below: (-10, -10) has slope 1, so 45 + 180 = 225.
        const float a = AngleTo(c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_NEAR(a, c.Expected, c.Tolerance);
        EXPECT_GE(a, -90.0f);
        EXPECT_LE(a, 270.0f);
    }
    // Straight below is not exactly 90: the substituted dx leaves its trace.
    EXPECT_NE(AngleTo(0, 0, 0, 10), 90.0f);
    // The arithmetic is pinned: float slope, double arctangent divided by the float factor.
    const double expected = std::atan(static_cast<double>(3.0f / 7.0f)) / static_cast<double>(0.017453292f);
    // Here dy is 3 and dx is 7, about 23.2 degrees; exact equality catches a change of precision
    // in any step.
    EXPECT_EQ(AngleTo(1, 2, 8, 5), static_cast<float>(expected));
}

// Inside is -1 and outside 0. A point exactly on the edge, such as (3, 4) at radius 5, is outside,
// so radius 0 excludes even its own centre.
TEST(Geometry, InCircleIsStrict) {
    struct Case {
        float X2, Y2, R;
        int16_t Expected;
    };
    const Case cases[] = {
        {3, 4,    5,      0 },
        {3, 4,    5.001f, -1},
        {3, 3.9f, 5,      -1},
        {0, 0,    0,      0 },
        {0, 0,    1,      -1}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X2 << "," << c.Y2 << " r " << c.R);
        EXPECT_EQ(InCircle(0, 0, c.X2, c.Y2, c.R), c.Expected);
    }
}

TEST(Geometry, DistancePolarAndCentres) {
    EXPECT_EQ(Distance(1, 1, 4, 5), 5.0f);
    float dx = 0, dy = 0;
    PolarToXY(90, 10, dx, dy);
    EXPECT_NEAR(dx, 0.0f, 1e-5f);
    EXPECT_NEAR(dy, 10.0f, 1e-5f);
    PolarToXY(180, 2, dx, dy);
    EXPECT_NEAR(dx, -2.0f, 1e-6f);

    ShipRecord s{};
    s.X = 10;
    s.Y = 20;
    s.Width = 21;
    s.Height = 42;
    // 10 + 21 / 2 is 20.5; integer division would give 20.
    EXPECT_EQ(CenterX(s), 20.5f); // half an odd width is kept
    EXPECT_EQ(CenterY(s), 41.0f);

    ResetPools();
    EXPECT_EQ(PlayerCenterX(), 0.0f); // no ship yet
    Pools.MyShipList.push_back(s);
    EXPECT_EQ(PlayerCenterX(), 20.5f);
    EXPECT_EQ(PlayerCenterY(), 41.0f);
    // The point lies straight above the player's centre at (20.5, 41), so dx is 0 and the result
    // only comes close to 90.
    EXPECT_NEAR(AngleToPlayer(20.5f, 0), 90.0f, 1e-4f);
    ResetPools();

    platform::Rect r;
    SetRect(r, 1, 2, 3, 4);
    // Each field gets its own decimal digit, so swapped fields would change the sum.
    EXPECT_EQ(r.Left + r.Top * 10 + r.Right * 100 + r.Bottom * 1000, 4321);
}
