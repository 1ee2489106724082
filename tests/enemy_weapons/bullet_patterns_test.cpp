/*
 * Fires enemy bullet patterns by number from one fixed gun position and checks the bullets,
 * flashes and sounds that result. The table drives the first test: each row sets the lap and shot
 * number, fires once and is compared with the pools and the sound probe. The later tests take
 * single patterns whose geometry needs a closer look, such as repeated directions, paired firing
 * points, and outlines that grow or stay rigid. They share the global pools, fire context and
 * random generator, so a case that follows another empties the pools first, and random headings
 * are predicted by reading the coming draws before firing.
 */
#include "effect_probes.h"
#include "weapons_fixture.h"

#include "game/enemy_weapons/enemy_weapons.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace md;
using effecttest::PanAt;
using effecttest::PlayedSound;
using effecttest::SoundProbe;
using weaponstest::HeadingDiff;
using weaponstest::WeaponsTest;

namespace {

// Fired from (100, 100) with the player's centre at (200, 200): A = 45; FireAngle SH = 10.
constexpr float GunX = 100, GunY = 100;
// The two angles differ from each other and from 0, so a row fails if its pattern takes its base
// from the aim instead of FireAngle, or ignores both.
constexpr float A = 45, SH = 10;

// One call of FireEnemyWeapon and what it must leave behind. The row for pattern 48 on lap 0
// expects nine bullets, the first three at 45 - 15 = 30, 45 and 60 degrees.
struct PatternCase {
    int32_t Pattern;
    int32_t Lap;
    // Some patterns depend on the shot: 96 fires 18 bullets on shot 1 but 9 on shot 5, and 68
    // flashes on shot 1 but not on shot 2.
    float N; // FireShotNumber
    int32_t Bullets;
    // Expected first headings: Base + offset, plus RScale x the RIndex-th draw of the pattern.
    float Base;
    // Counts from 0 and must stay below the four draws the test reads, even in rows whose RScale
    // is 0, because the element is read before it is scaled away.
    int32_t RIndex;
    float RScale;
    // In the order the bullets enter the pool. It may be shorter than the bullet count, as for
    // pattern 84 with 3 of 160, but must not be longer, since each entry indexes the pool.
    std::vector<float> First;
    float Speed; // of the first bullet before the lap's factor; 0: random, not checked
    // Independent of the sound: patterns 64 and 73 have rows with a flash and no sound.
    int32_t Flashes;
    int32_t Sound; // effect id, 0 none
    // The x position whose pan the sound must have, either the gun's or a fixed 320. It is ignored
    // when the sound id is 0.
    float SoundX;
};

// clang-format off
const PatternCase PatternCases[] = {
    // aimed shots and fans
    {38,  0, 1, 1,   A,  0, 0,   {0},              4.5f,    0, 0, 0  },
    {38,  1, 1, 3,   A,  0, 0,   {-15, 0, 15},     4.5f,    0, 0, 0  },
    {39,  0, 1, 1,   A,  0, 0,   {0},              5,       0, 0, 0  },
    {41,  0, 1, 1,   A,  0, 0,   {0},              5,       0, 0, 0  },
    {44,  0, 1, 2,   A,  0, 0,   {0, 0},           4,       0, 0, 0  },
    {48,  0, 1, 9,   A,  0, 0,   {-15, 0, 15},     4,       0, 0, 0  },
    {48,  1, 1, 15,  A,  0, 0,   {-30, -15, 0},    4,       0, 0, 0  },
    {49,  0, 1, 9,   A,  0, 0,   {-20, 0, 20},     3.5f,    0, 0, 0  },
    {49,  1, 1, 15,  A,  0, 0,   {-40, -20, 0},    3.5f,    0, 0, 0  },
    {51,  0, 1, 14,  A,  0, 0,   {-45, -45, -30},  4.5f,    0, 0, 0  },
    {55,  0, 1, 22,  A,  0, 0,   {-100, -100, -80},4.5f,    0, 0, 0  },
    {56,  0, 1, 25,  A,  0, 0,   {-76, -73, -70},  4,       0, 0, 0  },
    {101, 0, 1, 3,   A,  1, 90,  {-45},            0,       0, 0, 0  },
    {101, 1, 1, 4,   A,  1, 90,  {-45},            0,       0, 0, 0  },
    // streams along the base heading
    {40,  0, 1, 1,   SH, 0, 0,   {0},              5.5f,    0, 0, 0  },
    {52,  0, 1, 5,   SH, 0, 0,   {-40, -20, 0},    5,       1, 5, 320},
    {52,  1, 1, 7,   SH, 0, 0,   {-60, -40, -20},  5,       1, 5, 320},
    {54,  0, 1, 6,   0,  0, 0,   {25, 155, 25},    5,       0, 0, 0  },
    {54,  0, 2, 6,   0,  0, 0,   {45, 135, 45},    5,       0, 0, 0  },
    {71,  0, 1, 1,   SH, 0, 0,   {0},              4,       0, 0, 0  },
    {72,  0, 1, 1,   SH, 0, 0,   {0},              3,       0, 0, 0  },
    {73,  0, 1, 2,   SH, 0, 0,   {0, 0},           4.5f,    1, 0, 0  },
    {74,  0, 1, 5,   SH, 0, 0,   {0, 0, 0},        5,       1, 6, 320},
    {95,  0, 1, 1,   88, 1, 4,   {0},              0,       0, 0, 0  },
    // twins from beside the gun
    {53,  0, 1, 14,  0,  0, 0,   {15, 15, 40},     6.5f,    1, 5, 320},
    {68,  0, 1, 10,  A,  0, 0,   {-50, -50, -25},  5.5f,    1, 6, GunX},
    {68,  0, 2, 10,  A,  0, 0,   {-50, -50, -25},  6.5f,    0, 0, 0  },
    {97,  0, 1, 16,  SH, 0, 0,   {0, 0, 45},       6,       1, 5, 320},
    {97,  1, 1, 20,  SH, 0, 0,   {0, 0, 36},       6,       1, 5, 320},
    {98,  0, 1, 20,  SH, 0, 0,   {0, 0, 36},       6,       1, 5, 320},
    {99,  0, 1, 6,   SH, 0, 0,   {-45, -45, 0},    6,       1, 5, 320},
    {100, 0, 1, 2,   SH, 0, 0,   {0, 0},           4.5f,    0, 0, 0  },
    {100, 1, 1, 4,   SH, 0, 0,   {0, 0, 0},        4.5f,    0, 0, 0  },
    // rings
    {60,  0, 1, 24,  0,  0, 360, {0, 3.5f, 7},     4,       0, 0, 0  },
    {61,  0, 1, 40,  0,  0, 360, {0, 4, 18},       5,       1, 6, GunX},
    {62,  0, 1, 24,  0,  0, 360, {0, 0, 30},       4,       0, 0, 0  },
    {62,  1, 1, 36,  0,  0, 360, {0, 0, 0},        4,       0, 0, 0  },
    {63,  0, 1, 36,  0,  0, 360, {0, 10, 20},      3,       1, 6, 320},
    {63,  1, 1, 45,  0,  0, 360, {0, 10, 20},      3,       1, 6, 320},
    {64,  0, 1, 9,   SH, 0, 0,   {0, 40, 80},      4.5f,    1, 0, 0  },
    {64,  0, 2, 9,   SH, 0, 0,   {0, 40, 80},      4.5f,    0, 0, 0  },
    {76,  0, 1, 8,   SH, 0, 0,   {0, 45, 90},      4.5f,    1, 5, 320},
    {77,  0, 1, 12,  0,  0, 0,   {10, 10, -10},    6,       1, 5, 320},
    {78,  0, 1, 8,   SH, 0, 0,   {0, 180, 35},     4.5f,    1, 5, 320},
    {78,  1, 1, 10,  SH, 0, 0,   {0, 180, 35},     4.5f,    1, 5, 320},
    {79,  0, 1, 7,   SH, 0, 0,   {0, 51, 102},     6,       1, 5, 320},
    {94,  0, 1, 18,  SH, 0, 0,   {0, 20, 40},      4,       0, 0, 0  },
    {96,  0, 1, 18,  SH, 0, 0,   {-8, 8, 37},      4.2f,    0, 0, 0  },
    {96,  0, 5, 9,   SH, 0, 0,   {0, 45, 90},      7,       0, 0, 0  },
    {96,  1, 1, 20,  SH, 0, 0,   {-8, 8, 32},      4.2f,    0, 0, 0  },
    {102, 0, 1, 9,   SH, 0, 0,   {0, 40, 80},      7,       1, 5, 320},
    {102, 0, 2, 18,  SH, 0, 0,   {-2.5f, 2.5f, 37.5f}, 7,   1, 5, 320},
    {102, 0, 5, 9,   SH, 0, 0,   {-20, 20, 60},    7,       1, 5, 320},
    // orbiting clusters
    {42,  0, 1, 3,   A,  0, 0,   {0, 0, 0},        4.5f,    0, 0, 0  },
    {42,  1, 1, 5,   A,  0, 0,   {-20, 0, 0},      3.5f,    0, 0, 0  },
    {43,  0, 1, 7,   A,  0, 40,  {-20, -20},       5,       0, 0, 0  },
    {45,  0, 1, 24,  A,  0, 40,  {-20, -20},       16,      0, 0, 0  },
    {50,  0, 1, 9,   A,  0, 0,   {-25, -25, -25},  6,       0, 0, 0  },
    {57,  0, 1, 9,   30, 0, 40,  {0, 0, 0},        5,       0, 0, 0  },
    {67,  0, 1, 9,   SH, 2, 14,  {-7, -7, -7},     4.5f,    1, 5, GunX},
    // outlines: the first bullet of a chevron lies atan(1 / (7 - L)) before its heading, that
    // of a diamond a third of the way to its first side corner, 1.4214 degrees before
    {75,  0, 1, 8,   SH, 0, 0,   {-8.1301f},       5.0508f, 1, 6, GunX},
    {75,  1, 1, 8,   SH, 0, 0,   {-9.4623f},       5.0690f, 1, 6, GunX},
    {82,  0, 1, 25,  0,  0, 360, {0},              4.5f,    0, 0, 0  },
    {82,  1, 1, 50,  0,  0, 360, {0},              4.5f,    0, 0, 0  },
    {83,  0, 1, 30,  0,  0, 360, {0},              4,       0, 0, 0  },
    {84,  0, 1, 160, 0,  0, 360, {0, 9, 18},       3.5f,    1, 6, GunX},
    {85,  0, 1, 48,  A,  0, 0,   {-26.4214f},      4.6514f, 1, 6, 320},
    {85,  1, 1, 80,  A,  0, 0,   {-51.4214f},      4.6514f, 1, 6, 320},
    {86,  0, 1, 48,  50, 0, 10,  {-1.4214f},       5.6851f, 1, 6, 320},
    {87,  0, 1, 64,  0,  0, 360, {-8.1301f},       4.5457f, 1, 6, 320},
    {88,  0, 1, 90,  0,  0, 360, {0},              4.5f,    1, 6, 320},
    {88,  1, 1, 100, 0,  0, 360, {0},              4.5f,    1, 6, 320},
    {89,  0, 1, 92,  0,  0, 360, {0},              5.5f,    1, 6, 320},
    {90,  0, 1, 24,  SH, 0, 0,   {0},              5,       1, 6, 320},
    {90,  1, 1, 48,  SH, 0, 0,   {0},              5,       1, 6, 320},
    {91,  0, 1, 30,  A,  0, 0,   {-40, -40, -40},  6,       0, 0, 0  },
};
// clang-format on

} // namespace

// One probe serves the whole table, yet each row is compared with its own sound alone, so a sound
// carried over from the row before would fail the next one.
TEST_F(WeaponsTest, EveryBulletPatternFiresItsCountAndFirstHeadingsWithItsFlashAndSound) {
    SoundProbe sounds;
    for (const PatternCase& c : PatternCases) {
        // All rows share the same assertions, so this text is what tells a failing row from the
        // others.
        SCOPED_TRACE("pattern " + std::to_string(c.Pattern) + " lap " + std::to_string(c.Lap) + " shot " +
                     std::to_string(static_cast<int>(c.N)));
        // The reset has to come before the player is added, because the aimed rows need a ship at
        // index 0 to produce the 45 degrees of A.
        ResetPools();
        Pools.MyShipList.push_back({});
        Pools.MyShipList[0].X = 200;
        Pools.MyShipList[0].Y = 200;
        // The lap must be in place before firing, as it changes both count and speed: pattern 38
        // fires one bullet on lap 0 and three on lap 1.
        SetLap(c.Lap);
        FireContext.FireAngle = SH;
        FireContext.FireShotNumber = c.N;
        // Reads the coming draws ahead of the pattern, which must then receive the same values.
        // Anything that draws between this line and the call would shift them and break the rows
        // with a random heading.
        const std::vector<float> r = NextDraws(4);
        FireEnemyWeapon(c.Pattern, GunX, GunY);
        // A wrong count ends the whole test here, because the checks below index the pool by the
        // row's own numbers.
        ASSERT_EQ(EnemyBulletCount(), c.Bullets);
        for (size_t i = 0; i < c.First.size(); ++i) {
            // For pattern 95 the second draw counts: with r[1] = 0.5 the heading is 88 + 0 + 4 x
            // 0.5 = 90. With RScale 0 the draw drops out and the heading is fixed.
            const float expected = c.Base + c.First[i] + c.RScale * r[static_cast<size_t>(c.RIndex)];
            EXPECT_NEAR(HeadingDiff(Pools.EnemyBulletList[i].Heading, expected), 0, 2e-3) << "bullet " << i;
        }
        if (c.Speed != 0) {
            // The factor is read after SetLap, so the table holds one base speed for both laps:
            // the two rows of pattern 38 both say 4.5.
            EXPECT_NEAR(Pools.EnemyBulletList[0].Speed, c.Speed * EnemyWeapons.BulletSpeedFactor, 2e-3);
        }
        EXPECT_EQ(FlashCount(), c.Flashes);
        if (c.Flashes > 0) {
            // The flash is centred on the gun itself even for patterns 53 and 97, whose bullets
            // start beside it.
            EXPECT_EQ(Pools.FlashList[0].TemplateId, 36);
            EXPECT_EQ(ShotCenterX(Pools.FlashList[0]), GunX);
            EXPECT_EQ(ShotCenterY(Pools.FlashList[0]), GunY);
        }
        std::vector<PlayedSound> expectedSounds;
        // With sound id 0 the list stays empty, so the comparison below also proves that a silent
        // pattern played nothing.
        if (c.Sound != 0) expectedSounds.push_back({c.Sound, PanAt(c.SoundX)});
        EXPECT_EQ(sounds.Played(), expectedSounds);
    }
}

// An unused number must leave the random generator alone as well as the pools, otherwise it would
// shift the draws of whatever fires next.
TEST_F(WeaponsTest, NumbersWithoutAPatternFireNothing) {
    SoundProbe sounds;
    // These are the gaps in the numbering and values outside it: -38 is a used number with its
    // sign turned, and 103 is one past the highest row.
    for (const int32_t p : {0, 36, 37, 46, 47, 58, 59, 65, 66, 69, 70, 80, 81, 92, 93, -1, -38, 103, 10000}) {
        // A copy, not a reference, so it keeps the state from before the call.
        const RandomGenerator before = Random.Game;
        FireEnemyWeapon(p, GunX, GunY);
        // Nothing is reset between the numbers, so an object left by one of them also fails those
        // after it.
        EXPECT_EQ(EnemyBulletCount() + FlashCount(), 0) << p;
        EXPECT_EQ(Random.Game.State, before.State) << p;
        EXPECT_TRUE(sounds.Played().empty()) << p;
    }
}

// Seven steps of 51 degrees do not close the circle: the last needle flies at 306, which leaves a
// gap of 54 degrees back to the first.
TEST_F(WeaponsTest, PatternSeventyNineFiresSevenNeedles51DegreesApart) {
    FireContext.FireAngle = 0;
    FireEnemyWeapon(79, GunX, GunY);
    ASSERT_EQ(EnemyBulletCount(), 7);
    for (int32_t i = 0; i < 7; ++i) {
        const CharacterRecord& b = Pools.EnemyBulletList[static_cast<size_t>(i)];
        // Exact comparison works because small multiples of 51 are whole numbers that a float
        // holds without rounding.
        EXPECT_EQ(b.Heading, 51.0f * static_cast<float>(i));
        EXPECT_EQ(b.TemplateId, 33);
    }
}

TEST_F(WeaponsTest, PatternNinetySixRepeatsItsFirstDirectionLast) {
    // First lap: m = 8, nine directions 45 degrees apart, the ninth at +360.
    auto sameFlight = [](const CharacterRecord& a, const CharacterRecord& b) {
        // The velocities come from headings 360 degrees apart, whose sines and cosines can differ
        // by rounding, while the start points are the same and must match exactly.
        EXPECT_NEAR(a.VX, b.VX, 1e-4);
        EXPECT_NEAR(a.VY, b.VY, 1e-4);
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Y, b.Y);
    };
    FireContext.FireAngle = 30;
    FireContext.FireShotNumber = 5;
    FireEnemyWeapon(96, GunX, GunY);
    ASSERT_EQ(EnemyBulletCount(), 9);
    // The heading is stored without being brought back below 360: 30 + 8 x 45 = 390.
    EXPECT_EQ(Pools.EnemyBulletList[8].Heading, 390);
    sameFlight(Pools.EnemyBulletList[0], Pools.EnemyBulletList[8]);

    for (const float n : {1.0f, 2.0f, 3.0f, 4.0f}) {
        // Without the reset the bullets of the shot before would stay in front, and both the count
        // and the indices below would be off.
        ResetPools();
        FireContext.FireShotNumber = n;
        FireEnemyWeapon(96, GunX, GunY);
        ASSERT_EQ(EnemyBulletCount(), 18);
        // The pair closes in by 2 degrees on each side per shot: 22 and 38 on shot 1, 28 and 32 on
        // shot 4. On shot 5 the spread would be 0, and there one bullet per direction replaces the
        // pair.
        const float spread = 2 * (5 - n);
        EXPECT_EQ(Pools.EnemyBulletList[0].Heading, 30 - spread);
        EXPECT_EQ(Pools.EnemyBulletList[1].Heading, 30 + spread);
        // Two bullets per direction put the ninth pair, the one at +360, at indices 16 and 17.
        sameFlight(Pools.EnemyBulletList[0], Pools.EnemyBulletList[16]);
        sameFlight(Pools.EnemyBulletList[1], Pools.EnemyBulletList[17]);
    }
}

TEST_F(WeaponsTest, TwinPatternsFireFromPointsBesideTheGun) {
    // Pattern 97: the pair of the first direction (SH = 0) from (100, 100) -/+ 8 px along 90;
    // pattern 53's first pair 16 px away at 15 -/+ 30 degrees.
    struct Case {
        int32_t Pattern;
        // Offsets of the first two bullets' centres from the gun, in pixels, with y growing
        // downwards.
        float Dx0, Dy0, Dx1, Dy1;
    };
    // 15 - 30 and 15 + 30 give -15 and 45 degrees, so the first bullet starts near (115.45, 95.86)
    // and the second near (111.31, 111.31).
    const float c15 = 16 * CosDeg(-15), s15 = 16 * SinDeg(-15), c45 = 16 * CosDeg(45), s45 = 16 * SinDeg(45);
    const Case cases[] = {
        {97, 0,   -8,  0,   8  },
        {53, c15, s15, c45, s45},
    };
    // Pattern 97 places its pair across FireAngle, so 0 makes the offsets purely vertical: y = 92
    // and y = 108.
    FireContext.FireAngle = 0;
    for (const Case& c : cases) {
        ResetPools();
        FireEnemyWeapon(c.Pattern, GunX, GunY);
        ASSERT_GE(EnemyBulletCount(), 2);
        EXPECT_NEAR(ShotCenterX(Pools.EnemyBulletList[0]), GunX + c.Dx0, 1e-4) << c.Pattern;
        EXPECT_NEAR(ShotCenterY(Pools.EnemyBulletList[0]), GunY + c.Dy0, 1e-4) << c.Pattern;
        EXPECT_NEAR(ShotCenterX(Pools.EnemyBulletList[1]), GunX + c.Dx1, 1e-4) << c.Pattern;
        EXPECT_NEAR(ShotCenterY(Pools.EnemyBulletList[1]), GunY + c.Dy1, 1e-4) << c.Pattern;
    }
}

TEST_F(WeaponsTest, GrowingOutlinesKeepTheirShapeAsTheyFly) {
    // A square of 3 per side at speed 5: the corners fly at 5, the points a third and two thirds
    // along a side at |(5, 0) + (1/3)(-5, 5)| = 5/3 sqrt(5).
    FireContext.FireAngle = 0;
    // 2 speeds x 4 sides x 3 per side make the 24 bullets. The slower square comes first in the
    // pool.
    FireEnemyWeapon(90, GunX, GunY); // first lap: speeds 5 and 5.2, 4 sides, 3 per side
    ASSERT_EQ(EnemyBulletCount(), 24);
    // About 3.727. The points between corners must be slower than the corners, since equal speeds
    // would turn the square into a circle.
    const float third = 5.0f / 3.0f * std::sqrt(5.0f);
    const float expected[] = {5, third, third, 5, third, third};
    // Two sides are enough to show the order: a corner, then the two points on the way to the next
    // corner.
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(Pools.EnemyBulletList[i].Speed, expected[i], 1e-4) << i;
    // Every bullet starts at the firing point.
    for (const CharacterRecord& b : Pools.EnemyBulletList) {
        // All the shape lies in the velocities, so the square has no size at the moment of firing.
        EXPECT_EQ(ShotCenterX(b), GunX);
        EXPECT_EQ(ShotCenterY(b), GunY);
    }
}

// No ship is placed here, so the aim of 45 degrees relies on the player that the fixture provides.
TEST_F(WeaponsTest, PolygonWallFliesAsOneOutlineWithOneMarkedCorner) {
    // Pattern 91: five triangles of radius 14 around the gun, 2 bullets per side, all along
    // their triangle's heading.
    FireEnemyWeapon(91, GunX, GunY);
    ASSERT_EQ(EnemyBulletCount(), 30);
    for (size_t t = 0; t < 5; ++t) {
        // The five headings are centred on the aim: 5, 25, 45, 65 and 85 degrees.
        const float heading = A + 20 * (static_cast<float>(t) - 2);
        for (size_t j = 0; j < 6; ++j) {
            const CharacterRecord& b = Pools.EnemyBulletList[6 * t + j];
            // Only the leading corner has template 27, and the other five bullets of each triangle
            // have 30.
            EXPECT_EQ(b.TemplateId, j == 0 ? 27 : 30);
            EXPECT_NEAR(b.Heading, heading, 2e-3);
            // Speed and heading are the same for all six bullets, so the triangle keeps its size
            // in flight, unlike the growing outlines.
            EXPECT_NEAR(b.Speed, 6, 1e-5);
        }
        // Corner 0 lies 14 px from the gun along the heading; bullet 1 halfway to corner 1.
        const CharacterRecord& c0 = Pools.EnemyBulletList[6 * t];
        EXPECT_NEAR(Distance(GunX, GunY, ShotCenterX(c0), ShotCenterY(c0)), 14, 1e-3);
        const CharacterRecord& mid = Pools.EnemyBulletList[6 * t + 1];
        // The middle of a side of an equilateral triangle lies at half the corner radius: 14 x cos
        // 60 = 7.
        EXPECT_NEAR(Distance(GunX, GunY, ShotCenterX(mid), ShotCenterY(mid)), 7, 1e-3);
    }
}
