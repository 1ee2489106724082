/*
 * Covers how enemy bullets are created and how UpdateEnemyBullets moves and ends them. Plain
 * bullets fly by their velocity and end once they are wholly outside. Orbiting bullets keep angle,
 * spin, radius and centre in Work, and each update moves the centre and places the bullet on the
 * circle around it. They carry a flag that protects them from some cancels, but a bomb takes them
 * as well.
 */
#include "weapons_fixture.h"

#include "game/blasts/cancel_bullets.h"
#include "game/bool16.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/enemy_weapons/shapes.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace md;
using weaponstest::HeadingDiff;
using weaponstest::WeaponsTest;

TEST_F(WeaponsTest, CreateEnemyBulletCentresTheBulletAndAppliesTheLapsSpeed) {
    struct Case {
        int32_t Lap, Template;
        // Size is the side of the square sprite. Template 27 is 12 px wide, so centring it on
        // (100, 50) puts its corner at (94, 44).
        int32_t Size, Radius, Delay;
    };
    const Case cases[] = {
        {0, 27, 12, 5, 1},
        {1, 29, 20, 9, 1},
        {1, 33, 24, 5, 0},
    };
    for (const Case& c : cases) {
        ResetPools();
        SetLap(c.Lap);
        CreateEnemyBullet(100, 50, c.Template, 5, 90);
        const CharacterRecord& b = Pools.EnemyBulletList[0];
        // The later lap multiplies the speed by 1.2, which makes 6 of the requested 5.
        const float speed = c.Lap == 0 ? 5 : 6;
        EXPECT_EQ(b.X, 100 - static_cast<float>(c.Size) / 2) << c.Template;
        EXPECT_EQ(b.Y, 50 - static_cast<float>(c.Size) / 2) << c.Template;
        EXPECT_EQ(b.HitRadius, c.Radius) << c.Template;
        EXPECT_EQ(b.FrameDelay, c.Delay) << c.Template;
        EXPECT_FLOAT_EQ(b.Speed, speed) << c.Template;
        EXPECT_FLOAT_EQ(b.VY, speed) << c.Template;
        // Heading 90 points straight down, but the cosine of 90 degrees in floats is not exactly
        // 0.
        EXPECT_NEAR(b.VX, 0, 1e-6) << c.Template;
        EXPECT_EQ(b.Behaviour, 0) << c.Template;
        EXPECT_FALSE(IsTrue(b.Uncancellable)) << c.Template;
    }
}

TEST_F(WeaponsTest, PlainBulletsMoveAndEndWhenWhollyOutsideThePlayfield) {
    // The bullet is 16 px wide, so its left edge starts at 92 and one step of 3 takes it to 95.
    CreateEnemyBullet(100, 100, 28, 3, 0);
    CreateEnemyBullet(100, 487, 28, 1, 90); // top edge at 479, then 480: touching stays
    CreateEnemyBullet(100, 488, 28, 1, 90);
    UpdateEnemyBullets();
    EXPECT_FLOAT_EQ(Pools.EnemyBulletList[0].X, 95);
    EXPECT_FALSE(IsTrue(Pools.EnemyBulletList[1].Dead));
    EXPECT_TRUE(IsTrue(Pools.EnemyBulletList[2].Dead));
}

TEST_F(WeaponsTest, OrbitingBulletsCircleTheirMovingCentreAtTheirRadius) {
    // The trio: radius 4 around a centre flying down at 2 px a frame; spin +-8 by the draw.
    const float r = NextDraws(1)[0];
    const float spin = std::floor(r * 2) == 0 ? 8.0f : -8.0f;
    FireOrbitTrio(180, 100, 2, 90);
    ASSERT_EQ(EnemyBulletCount(), 3);
    for (int32_t frame = 1; frame <= 60; ++frame) {
        UpdateEnemyBullets();
        const float cy = 100 + 2.0f * static_cast<float>(frame);
        for (int32_t i = 0; i < 3; ++i) {
            const CharacterRecord& b = Pools.EnemyBulletList[static_cast<size_t>(i)];
            // fmod keeps the sign, so with spin -8 the first bullet stands at -8 after one frame
            // and not at 352. Work[0] is compared exactly and must hold the same signed value.
            const float angle =
                std::fmod(120.0f * static_cast<float>(i) + spin * static_cast<float>(frame), 360.0f);
            EXPECT_EQ(b.Work[0], angle);
            EXPECT_NEAR(Distance(180, cy, ShotCenterX(b), ShotCenterY(b)), 4, 1e-4);
            EXPECT_NEAR(HeadingDiff(b.Heading, angle), 0, 0.01);
            EXPECT_TRUE(IsTrue(b.Uncancellable));
            EXPECT_FALSE(IsTrue(b.Dead));
        }
    }
}

TEST_F(WeaponsTest, OrbitingBulletsStayUntilTheirWholeOrbitHasLeft) {
    // Radius 30, a 16 px bullet held at angle 0 (no spin): X = cx + 22, gone once X < -46.
    CreateEnemyBullet(0, 240, 28, 1, 180);
    CharacterRecord& b = Pools.EnemyBulletList[0];
    b.Behaviour = Orbiting;
    // Angle 0, spin 0, radius 30 and the centre at (0, 240), in the order the update reads them.
    b.Work = {0, 0, 30, 0, 240};
    int32_t frames = 0;
    // The limit of 200 ends the loop if the bullet is never marked dead, and the frame count then
    // fails below.
    while (!IsTrue(Pools.EnemyBulletList[0].Dead) && frames < 200) {
        UpdateEnemyBullets();
        ++frames;
    }
    // The centre passes -68 on frame 68 (X = -46, still in) and is at -69 on frame 69.
    EXPECT_EQ(frames, 69);
}

TEST_F(WeaponsTest, TwinRingsSpinBothWaysAroundOneFlyingCentre) {
    // The first draw picks the direction of spin, the second the heading of the triangle.
    const std::vector<float> r = NextDraws(2);
    const float spin = std::floor(r[0] * 2) == 0 ? 5.0f : -5.0f;
    FireTwinRings(180, 100, 3, 90);
    ASSERT_EQ(EnemyBulletCount(), 24);
    for (size_t i = 0; i < 24; ++i) {
        const CharacterRecord& b = Pools.EnemyBulletList[i];
        EXPECT_EQ(b.Behaviour, Orbiting) << i;
        EXPECT_TRUE(IsTrue(b.Uncancellable)) << i;
        // The first nine bullets form the triangle and the other fifteen the ring, which turns the
        // opposite way.
        EXPECT_EQ(b.Work[1], i < 9 ? spin : -spin) << i;
        // The centre flies at 3 px a frame, without the lap's factor for the triangle.
        EXPECT_NEAR(b.VY, 3, 1e-5) << i;
        // Heading and velocity are still those of the shared centre here, as no update has yet
        // turned them along the orbit.
        EXPECT_EQ(b.Heading, 90) << i;
    }
    // The triangle's corners sit at radius 16 on the random heading 360 R'.
    EXPECT_NEAR(Pools.EnemyBulletList[0].Work[2], 16, 1e-4);
    EXPECT_NEAR(HeadingDiff(Pools.EnemyBulletList[0].Work[0], 360 * r[1]), 0, 2e-3);
    // Index 9 is the first bullet of the ring, whose radius is 30.
    EXPECT_EQ(Pools.EnemyBulletList[9].Work[2], 30);
}

TEST_F(WeaponsTest, BombsCancelOrbitingBulletsToo) {
    FireOrbitHex(180, 100, 4, 90);
    CreateEnemyBullet(100, 100, 27, 3, 90);
    // Seven orbiting bullets and the plain one.
    ASSERT_EQ(EnemyBulletCount(), 8);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_TRUE(IsTrue(Pools.EnemyBulletList[static_cast<size_t>(i)].Uncancellable));
    CancelEnemyBullets(0);
    EXPECT_EQ(EnemyBulletCount(), 0);
    // Each cancelled bullet leaves one blast, whether it was protected or not.
    EXPECT_EQ(BlastCount(), 8);
}
