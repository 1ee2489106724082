// Player shots over their lives: straight, the one-frame point-blank shot, and the homing shot's
// target choice, steering phase, turn limit and its first 40 frames that keep it alive anywhere.
#include "playfield_fixture.h"

#include "game/player/player_shots.h"

#include <cmath>

namespace {

using namespace md;
using playtest::PlayfieldTest;

class PlayerShots : public PlayfieldTest {
  protected:
    // A homing shot centred on (cx, cy) whose first target is already chosen.
    static CharacterRecord& Homing(float cx, float cy, float heading, float target, float phase = 0) {
        CreatePlayerShot(cx, cy, 26, ShotHoming, 10, heading, 2);
        CharacterRecord& s = Pools.MyWeaponList.back();
        s.Attracted = 1;
        s.Blink = target;
        s.Work[1] = phase;
        return s;
    }
};

TEST_F(PlayerShots, StraightShotsMoveAndLeaveAndPointBlankShotsLastOneFrame) {
    CreatePlayerShot(180, 30, 24, ShotStraight, 32, 270, 3);  // top edge at 6: leaves on its next move
    CreatePlayerShot(180, 300, 24, ShotStraight, 32, 270, 3); // stays
    CreatePlayerShot(180, 300, 39, ShotPointBlank, 0, 0, 2);
    UpdatePlayerShots();
    const std::vector<CharacterRecord>& s = Pools.MyWeaponList;
    EXPECT_FLOAT_EQ(s[0].Y, 6 - 32);
    EXPECT_FALSE(IsTrue(s[0].Dead)); // its bottom edge, -26 + 48, is still inside
    EXPECT_FLOAT_EQ(s[1].Y, 276 - 32);
    EXPECT_FALSE(IsTrue(s[1].Dead));
    EXPECT_TRUE(IsTrue(s[2].Dead));
    UpdatePlayerShots();
    EXPECT_TRUE(IsTrue(s[0].Dead));
    EXPECT_FALSE(IsTrue(s[1].Dead));
}

TEST_F(PlayerShots, AHomingShotWithoutEnemiesFliesStraightAndSurvivesItsFirst40FramesAnywhere) {
    CreatePlayerShot(180, 470, 26, ShotHoming, 15, 90, 2);
    const RandomGenerator before = Random.Game;
    for (int frame = 1; frame <= 41; ++frame) {
        UpdatePlayerShots();
        const CharacterRecord& s = Pools.MyWeaponList[0];
        EXPECT_EQ(IsTrue(s.Dead), frame == 41) << frame;
        EXPECT_FLOAT_EQ(s.Heading, 90) << frame;
        EXPECT_FLOAT_EQ(s.Y, 454.0f + 15.0f * static_cast<float>(frame)) << frame;
    }
    EXPECT_EQ(DrawsSince(before), 2); // the phase and a target, once
}

TEST_F(PlayerShots, TheFirstTargetComesFromTheThreeOldestEnemiesOnceThereAreFour) {
    struct Case {
        int Enemies;
        float Choices;
    };
    const Case cases[] = {
        {1, 1},
        {2, 2},
        {3, 3},
        {4, 3},
        {5, 3}
    };
    for (const Case& c : cases) {
        Pools.EnemyShipList.clear();
        Pools.MyWeaponList.clear();
        for (int i = 0; i < c.Enemies; ++i) AddEnemy(40.0f * static_cast<float>(i), 40, 10);
        for (int i = 0; i < 20; ++i) CreatePlayerShot(180, 300, 26, ShotHoming, 10, 270, 2);
        const std::vector<float> r = NextDraws(40);
        UpdatePlayerShots();
        for (size_t i = 0; i < 20; ++i) {
            const CharacterRecord& s = Pools.MyWeaponList[i];
            EXPECT_EQ(s.Attracted, 1);
            EXPECT_EQ(s.Blink, std::floor(r[2 * i + 1] * c.Choices)) << c.Enemies << " enemies, shot " << i;
            EXPECT_LT(s.Blink, c.Choices);
        }
    }
}

TEST_F(PlayerShots, AHomingShotTurnsOnEverySecondFrameByTwentyDegreesPlusItsGrowingAllowance) {
    AddEnemy(168, 268, 10); // centre (200, 300), straight to the right of the shot
    CharacterRecord& s = Homing(100, 300, 270, 0);
    UpdatePlayerShots(); // diff 90 > 20: +20
    EXPECT_FLOAT_EQ(s.Heading, 290);
    EXPECT_FLOAT_EQ(s.VX, 10 * CosDeg(290));
    EXPECT_FLOAT_EQ(s.VY, 10 * SinDeg(290));
    EXPECT_FLOAT_EQ(s.Work[3], 0.3f);
    UpdatePlayerShots(); // phase 1: no turn
    EXPECT_FLOAT_EQ(s.Heading, 290);
    UpdatePlayerShots(); // the target is now 11 degrees below the right; limit 20 + 0.6
    EXPECT_FLOAT_EQ(s.Heading, 290 + (0.3f + 0.3f + 20));

    struct Case {
        float Heading, Want; // the target lies at 0 degrees
    };
    const Case cases[] = {
        {5,   0  }, // within the limit: straight onto the target
        {340, 0  }, // -20 exactly: onto the target
        {90,  70 }, // 90 clockwise of it: -20
        {330, 350}  // 30 anticlockwise of it: +20
    };
    for (const Case& c : cases) {
        Pools.MyWeaponList.clear();
        CharacterRecord& h = Homing(100, 300, c.Heading, 0);
        UpdatePlayerShots();
        EXPECT_NEAR(h.Heading, c.Want, 1e-4) << c.Heading;
    }
}

TEST_F(PlayerShots, AnUnusableTargetIsRedrawnWithoutTurningAndSteeringEndsAfter41Frames) {
    AddEnemy(168, 268, 10);
    AddEnemy(168, 100, 10).Intangible = True16;
    struct Case {
        float Target, SteerAge;
        bool Redrawn;
    };
    const Case cases[] = {
        {2, 0,  true },
        {1, 0,  true },
        {0, 41, false}
    };
    for (const Case& c : cases) {
        Pools.MyWeaponList.clear();
        CharacterRecord& s = Homing(100, 300, 270, c.Target);
        s.Work[2] = c.SteerAge;
        const std::vector<float> r = NextDraws(1);
        const RandomGenerator before = Random.Game;
        UpdatePlayerShots();
        EXPECT_FLOAT_EQ(s.Heading, 270) << c.Target;
        EXPECT_EQ(DrawsSince(before), c.Redrawn ? 1 : 0) << c.Target;
        if (c.Redrawn) {
            EXPECT_EQ(s.Blink, std::floor(r[0] * 2));
        }
    }
}

TEST_F(PlayerShots, TheTurnAllowanceGrowsToFifteen) {
    CharacterRecord& s = Homing(100, 300, 270, 0, 1);
    for (int i = 0; i < 60; ++i) UpdatePlayerShots();
    EXPECT_FLOAT_EQ(s.Work[3], 15);
    EXPECT_FLOAT_EQ(s.Work[2], 60);
    EXPECT_FLOAT_EQ(s.Work[0], 60);
    EXPECT_FALSE(IsTrue(s.Fresh));
}

} // namespace
