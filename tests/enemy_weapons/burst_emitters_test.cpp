/*
 * Covers the patterns that fire no bullet themselves but register a burst in the pattern list,
 * which UpdatePatterns then plays out as repeated shots of another pattern. The table test checks
 * the registered record field by field. The tests after it run the updates to check the timing,
 * the turning, the end of a burst with its shooter, and the limits that apply to each shot. The
 * last one runs the bullet cancel, another entry of the same list, against orbiting bullets.
 */
#include "weapons_fixture.h"

#include "effect_probes.h"

#include "game/blasts/cancel_bullets.h"
#include "game/bool16.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/enemy_weapons/shapes.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/session/player_state.h"
#include "game/stage/pattern_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace md;
using effecttest::DrawCounter;
using weaponstest::AddGunship;
using weaponstest::HeadingDiff;
using weaponstest::WeaponsTest;

namespace {

constexpr float A = 45; // from (100, 100) to the player at (200, 200)
// Negative because 0 is a real index into the draws.
constexpr int32_t None = -1;

// One emitter and the burst it must register. Emitter 1, for example, is three shots of pattern
// 38, one every 2 updates.
struct EmitterCase {
    int32_t Pattern;
    int32_t Lap;
    int32_t Gun;
    int32_t Fires;
    bool Aim; // the start heading is A; else Base + RScale x the first draw
    // Emitter 33 has 75 and 30, so a first draw of 0.5 starts it at 75 + 30 x 0.5 = 90 degrees.
    float Base, RScale;
    float Step; // sign by the draw StepDraw when there is one
    // Emitter 20 uses draw 0 because its start heading is fixed, while emitter 22 uses draw 1
    // because the heading has already taken draw 0.
    int32_t StepDraw;
    // Number of shots, then the updates from one shot to the next.
    int32_t Shots, Every;
};

// clang-format off
const EmitterCase EmitterCases[] = {
    {1,  0, 0, 38,  false, 0,   0,   0,     None, 3,  2 },
    {2,  0, 0, 39,  false, 0,   0,   0,     None, 3,  5 },
    {2,  1, 0, 39,  false, 0,   0,   0,     None, 5,  5 },
    {3,  0, 0, 40,  true,  0,   0,   0,     None, 5,  3 },
    {4,  0, 0, 5,   false, 0,   0,   0,     None, 3,  20},
    {5,  0, 0, 52,  true,  0,   0,   0,     None, 3,  3 },
    {6,  0, 0, 53,  false, 0,   0,   0,     None, 5,  3 },
    {7,  0, 0, 50,  false, 0,   0,   0,     None, 3,  5 },
    {8,  0, 0, 54,  false, 0,   0,   0,     None, 7,  2 },
    {9,  0, 0, 56,  false, 0,   0,   0,     None, 5,  20},
    {10, 0, 0, 57,  false, 0,   0,   0,     None, 12, 7 },
    {11, 0, 0, 61,  false, 0,   0,   0,     None, 13, 15},
    {11, 1, 0, 61,  false, 0,   0,   0,     None, 15, 12},
    {12, 0, 0, 61,  false, 0,   0,   0,     None, 6,  15},
    {12, 1, 0, 61,  false, 0,   0,   0,     None, 8,  13},
    {13, 0, 0, 63,  false, 0,   0,   0,     None, 10, 12},
    {14, 0, 0, 64,  false, 0,   360, 7,     None, 5,  1 },
    {14, 0, 1, 64,  false, 0,   360, -7,    None, 5,  1 },
    {15, 0, 0, 67,  true,  0,   0,   0,     None, 15, 1 },
    {16, 0, 0, 68,  false, 0,   0,   0,     None, 5,  2 },
    {16, 1, 0, 68,  false, 0,   0,   0,     None, 6,  2 },
    {17, 0, 0, 71,  false, 270, 0,   13,    None, 28, 3 },
    {17, 1, 1, 71,  false, 270, 0,   -11.3f,None, 32, 3 },
    {18, 0, 2, 72,  false, 270, 0,   10,    None, 63, 2 },
    {18, 0, 3, 72,  false, 270, 0,   -10,   None, 63, 2 },
    {19, 0, 4, 73,  false, 270, 0,   13,    None, 82, 1 },
    {20, 0, 0, 74,  false, 270, 0,   18,    0,    60, 2 },
    {21, 0, 0, 75,  false, -90, 0,   35,    None, 40, 2 },
    {21, 0, 1, 75,  false, 90,  0,   -35,   None, 40, 2 },
    {22, 0, 0, 76,  false, 0,   360, 8,     1,    5,  3 },
    {22, 1, 0, 76,  false, 0,   360, 8,     1,    10, 3 },
    {23, 0, 0, 77,  false, 0,   0,   9,     None, 41, 2 },
    {24, 0, 0, 78,  false, 0,   360, 10,    1,    36, 6 },
    {25, 0, 0, 79,  false, 0,   360, 0,     None, 4,  3 },
    {26, 0, 0, 82,  false, 0,   0,   0,     None, 6,  10},
    {27, 0, 0, 90,  false, 0,   360, 15,    1,    15, 5 },
    {28, 0, 0, 94,  false, 0,   360, 2,     None, 3,  4 },
    {29, 0, 0, 95,  false, 0,   0,   0,     None, 3,  5 },
    {29, 1, 0, 95,  false, 0,   0,   0,     None, 4,  5 },
    {30, 0, 0, 96,  false, 17,  360, 0,     None, 5,  2 }, // PatternLoop left at 17
    {31, 0, 0, 97,  false, 0,   360, 0,     None, 3,  3 },
    {32, 0, 0, 98,  false, 0,   360, 2,     1,    5,  3 },
    {33, 0, 0, 99,  false, 75,  30,  0,     None, 7,  3 },
    {34, 0, 0, 100, false, 0,   0,   0,     None, 3,  5 },
    {35, 0, 0, 102, false, 0,   360, 0,     None, 32, 3 },
};
// clang-format on

} // namespace

TEST_F(WeaponsTest, EveryEmitterRegistersItsBurst) {
    for (const EmitterCase& c : EmitterCases) {
        SCOPED_TRACE("emitter " + std::to_string(c.Pattern) + " lap " + std::to_string(c.Lap) + " gun " +
                     std::to_string(c.Gun));
        // Each row expects exactly one record at index 0, so the burst of the row before has to go
        // first.
        Patterns = PatternListState{};
        SetLap(c.Lap);
        // No ship carries this serial in the test, which is enough here because registering only
        // stores it. The shooter matters once the burst is updated.
        FireContext.FireSerial = 41;
        FireContext.FireGun = static_cast<float>(c.Gun);
        // Shows up in emitter 30, whose start heading is 17 + 360 x the first draw.
        FireContext.PatternLoop = 17;
        const std::vector<float> r = NextDraws(2);
        // Created after the draws were read ahead and just before firing, so it counts what the
        // emitter itself takes.
        const DrawCounter draws;
        FireEnemyWeapon(c.Pattern, 100, 100);
        ASSERT_EQ(PatternCount(), 1);
        const PatternRecord& p = Patterns.PatternList[0];
        EXPECT_EQ(p.Kind, PatternBurstEmitter);
        EXPECT_EQ(p.P[0], 41);
        EXPECT_EQ(p.P[1], c.Gun);
        EXPECT_EQ(p.P[2], c.Fires);
        const float start = c.Aim ? A : c.Base + c.RScale * r[0];
        // The aimed heading comes from an angle calculation and gets the wider tolerance.
        EXPECT_NEAR(p.P[3], start, c.Aim ? 2e-3 : 1e-4);
        // A draw of 0.5 or more keeps the sign, a smaller one turns it: for emitter 22 a draw of
        // 0.7 gives floor(1.4) = 1 and +8, a draw of 0.3 gives 0 and -8.
        const float step = c.StepDraw == None                                        ? c.Step
                           : std::floor(2 * r[static_cast<size_t>(c.StepDraw)]) == 1 ? c.Step
                                                                                     : -c.Step;
        EXPECT_EQ(p.P[4], step);
        EXPECT_EQ(p.P[5], c.Shots);
        EXPECT_EQ(p.P[6], c.Every);
        // One draw for a random heading and one for a random turn: 2 for emitter 22, 1 for emitter
        // 20, none for emitter 1. An extra draw would shift all later random values.
        EXPECT_EQ(draws.Draws(), (c.RScale != 0 ? 1 : 0) + (c.StepDraw != None ? 1 : 0));
        EXPECT_EQ(EnemyBulletCount(), 0);
    }
}

TEST_F(WeaponsTest, ABurstFiresItsShotsAtItsIntervalTurningByItsStep) {
    // Emitter 17 from gun 0 of an enemy centred on (180, 100): 28 needles of pattern 71 along
    // 270, 283, 296, ... one every third update, from the gun at (180, 117).
    AddGunship(180, 100);
    // The serial ties the burst to the gunship added above.
    FireContext.FireSerial = 7;
    FireContext.FireGun = 0;
    FireEnemyWeapon(17, 180, 117);
    std::vector<int32_t> shotUpdates;
    // The last shot falls on update 3 x 27 = 81, so 100 updates also show that no further shot
    // follows.
    for (int32_t update = 0; update < 100; ++update) {
        const int32_t before = EnemyBulletCount();
        UpdatePatterns();
        if (EnemyBulletCount() > before) shotUpdates.push_back(update);
    }
    ASSERT_EQ(shotUpdates.size(), 28u);
    for (size_t i = 0; i < 28; ++i) {
        EXPECT_EQ(shotUpdates[i], static_cast<int32_t>(3 * i));
        const CharacterRecord& b = Pools.EnemyBulletList[i];
        // The heading keeps growing past 360: the last needle has 270 + 13 x 27 = 621.
        EXPECT_EQ(b.Heading, 270 + 13 * static_cast<float>(i)) << i;
        // Only the patterns are updated in this test, never the bullets, so each one still lies
        // where it was fired.
        EXPECT_EQ(ShotCenterX(b), 180);
        EXPECT_EQ(ShotCenterY(b), 117);
    }
    EXPECT_EQ(PatternCount(), 0);
    // Shots are numbered from 1, and the number of the last one stays in the fire context after
    // the burst is gone.
    EXPECT_EQ(FireContext.FireShotNumber, 28);
}

TEST_F(WeaponsTest, ABurstEndsAtOnceWhenItsShooterIsDestroyed) {
    ShipRecord& e = AddGunship(180, 100);
    FireContext.FireSerial = 7;
    FireEnemyWeapon(1, 180, 117); // three shots of pattern 38, every other update
    // The first shot comes on the first update, without waiting for an interval.
    UpdatePatterns();
    EXPECT_EQ(EnemyBulletCount(), 1);
    e.HitPoints = 0;
    // No shot is due on this update, as the second would come on the next one. The record must go
    // all the same, so the shooter is checked on every update and not just when firing.
    UpdatePatterns();
    EXPECT_EQ(PatternCount(), 0);
    // The bullet already in flight outlives its shooter.
    EXPECT_EQ(EnemyBulletCount(), 1);
}

TEST_F(WeaponsTest, BurstsRegisterOutsideTheFiringAreaAndUnderTheHoldButTheirShotsObeyBoth) {
    struct Case {
        const char* What;
        float GunY; // the enemy's centre is 17 above its gun 0
        // Frames left on the hold when the burst is registered.
        int32_t Hold;
        int32_t Bullets; // after the three shots of emitter 1 (pattern 38, every other update)
    };
    const Case cases[] = {
        {"in the area", 117, 0,  3},
        {"gun at 288",  288, 0,  0},
        {"gun below",   400, 0,  0},
        {"held",        117, 10, 0},
        {"hold ends",   117, 3,  1}, // 3 and 1 left at the shots of updates 0 and 2,
  // 0 at 4
    };
    for (const Case& c : cases) {
        ResetPools();
        // The reset also removed the fixture's player, so one is put back before anything runs.
        Pools.MyShipList.push_back({});
        Patterns = PatternListState{};
        AddGunship(180, c.GunY - 17);
        Player.EnemyFireHold = c.Hold;
        FireContext.FireSerial = 7;
        FireContext.FireGun = 0;
        FireEnemyWeapon(1, 180, c.GunY);
        EXPECT_EQ(PatternCount(), 1) << c.What;
        for (int32_t frame = 0; frame < 6; ++frame) {
            // The shot comes before the bullets' update, which counts the hold down. With a hold
            // of 3 the shots therefore see 3, 1 and 0, and the last one fires.
            UpdatePatterns();
            UpdateEnemyBullets();
        }
        EXPECT_EQ(EnemyBulletCount(), c.Bullets) << c.What;
        // Suppressed shots are used up and not postponed, so the burst ends on time even if it
        // fired nothing.
        EXPECT_EQ(PatternCount(), 0) << c.What;
    }
}

TEST_F(WeaponsTest, OrbitingBulletsSurviveTheCancelCircleButNotABomb) {
    // With speed 0 the centre stays at (180, 100), so the distance check below can use a fixed
    // point.
    FireOrbitTrio(180, 100, 0, 90);
    // A plain bullet in the middle of the trio, to show that the cancel does reach this spot.
    CreateEnemyBullet(180, 100, 27, 0, 90);
    for (int32_t i = 0; i < 10; ++i) UpdateEnemyBullets();
    AddPattern(PatternBulletCancel, 180, 100, 42);
    UpdatePatterns();
    // A cancelled bullet is only marked dead at first and still counts, which keeps the indices
    // below valid.
    ASSERT_EQ(EnemyBulletCount(), 4);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(IsTrue(Pools.EnemyBulletList[static_cast<size_t>(i)].Dead)) << i;
    EXPECT_TRUE(IsTrue(Pools.EnemyBulletList[3].Dead));
    // The survivors keep circling at their radius.
    UpdateEnemyBullets();
    for (int32_t i = 0; i < 3; ++i) {
        const CharacterRecord& b = Pools.EnemyBulletList[static_cast<size_t>(i)];
        EXPECT_NEAR(Distance(180, 100, ShotCenterX(b), ShotCenterY(b)), 4, 1e-4);
    }
    // The bomb ignores the protection and leaves the list empty at once.
    CancelEnemyBullets(0);
    EXPECT_EQ(EnemyBulletCount(), 0);
}
