// The boss's sequence frame by frame from its creation: fly-by, pause, entry, the fight's gun
// phases, the arms lost at half hit points and the wreck.
#include "enemy_fixture.h"

#include "game/bool16.h"
#include "game/collisions/collisions.h"
#include "game/objects/geometry.h"
#include "game/objects/moves.h"
#include "game/session/boss_state.h"
#include "game/session/screen_effects.h"

#include <array>

using namespace md;
using enemytest::EnemyTest;

namespace {

using Slots32 = std::array<int32_t, 5>;

class BossTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        CreateEnemy(-71, 0, 0, 0, EntryBottom);
    }
    // The boss's own steps of a frame: trigger, enemies, collision pass.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            UpdatePatterns();
            UpdateEnemyShips();
            UpdateCollisions();
        }
    }
    static ShipRecord& Body() { return Enemy(0); }
};

} // namespace

TEST_F(BossTest, FliesByPausesAndEntersBeforeItCanBeHit) {
    Updates(1);
    EXPECT_EQ(Body().Y, 481);
    EXPECT_EQ(Body().X, 116);
    Updates(12); // frame 13: 481 - 48 x 12 = -95, its bottom still on the playfield
    EXPECT_EQ(Body().Y, -95);
    EXPECT_EQ(Body().State[0], 1);
    Updates(1); // frame 14: -143 + 128 < 0
    EXPECT_EQ(Body().State[0], 2);
    Updates(80); // frame 94: the 80th frame of the pause
    EXPECT_EQ(Body().State[0], 3);
    EXPECT_EQ(Body().Y, -143);
    Updates(46); // frame 140: the entry wave's phase has reached -48 but not passed -50
    EXPECT_TRUE(IsTrue(Body().Intangible));
    EXPECT_TRUE(IsTrue(Body().GunsHeld));
    Updates(1); // frame 141: phases 90, 87, ..., -48 used: Y = -143 + 15 (sum of cos 3j, j = 0..46)
    EXPECT_EQ(Body().State[0], 4);
    EXPECT_NEAR(Body().Y, 50.574f, 0.01f);
    EXPECT_FALSE(IsTrue(Body().Intangible));
    EXPECT_FALSE(IsTrue(Body().GunsHeld));
    EXPECT_TRUE(IsTrue(Enemy(1).Intangible)) << "the arms are never hittable";
    EXPECT_FALSE(IsTrue(Enemy(1).GunsHeld)) << "the arms fire during the fight";
    EXPECT_NEAR(CenterX(Enemy(1)), CenterX(Body()) - 30, 0.001f);
    EXPECT_NEAR(CenterY(Enemy(2)), CenterY(Body()) - 5, 0.001f);
}

TEST_F(BossTest, GunPhasesAlternateEveryThreeHundredFrames) {
    Updates(142); // frame 142: the first frame of the fight's steps, phase A
    EXPECT_EQ(Body().GunPattern, (Slots32{0, 48, 48, 0, 0}));
    EXPECT_EQ(Body().GunCounter, (Slots32{0, 80, 80, 0, 0}));
    EXPECT_EQ(Enemy(1).GunOn[1], True16) << "left arm: slot 1";
    EXPECT_EQ(Enemy(2).GunOn[2], True16) << "right arm: slot 2";
    EXPECT_EQ(Enemy(2).GunPattern[2], 56);
    Updates(298); // frame 440: phase timer 299
    EXPECT_EQ(Body().State[4], 0);
    Updates(1); // frame 441: timer 300, phase B
    EXPECT_EQ(Body().State[4], 1);
    EXPECT_EQ(Body().GunPattern, (Slots32{55, 0, 0, 19, 19}));
    EXPECT_EQ(Body().GunCounter, (Slots32{0, 0, 0, 99999, 99999}));
    EXPECT_EQ(Enemy(2).GunPattern[1], 26) << "only the right arm is armed in phase B";
    EXPECT_EQ(Enemy(2).GunCounter[1], 99);
    EXPECT_EQ(Enemy(1).GunOn, (std::array<int16_t, 5>{}));
    EXPECT_EQ(Enemy(1).GunCounter[1], 199);
    EXPECT_EQ(Enemy(2).Work[3], 2) << "the arms spread";
    EXPECT_EQ(Enemy(1).Work[3], -2);
    Updates(301); // frame 742: timer back to 1, phase A again
    EXPECT_EQ(Body().State[4], 0);
    EXPECT_EQ(Body().GunPattern, (Slots32{0, 48, 48, 0, 0}));
}

TEST_F(BossTest, LosesItsArmsAtHalfHitPointsAndSwitchesToItsLastGuns) {
    Frames(200);
    Body().HitPoints = 36;
    Frames(1);
    EXPECT_EQ(Enemy(1).HitPoints, 1) << "above half: the arms stay";
    Body().HitPoints = 35;
    const int32_t score = Player.Score;
    Frames(1); // the arms get 0 hit points and the pass destroys them without score
    EXPECT_EQ(Enemy(1).HitPoints, -9999999);
    EXPECT_EQ(Enemy(2).Pattern, -97);
    EXPECT_EQ(Player.Score, score);
    Frames(1); // the trigger sees both arms gone; the body installs its last guns
    EXPECT_EQ(Body().GunPattern, (Slots32{84, 0, 0, 31, 31}));
    EXPECT_EQ(Body().GunCounter[0], 20);
    EXPECT_EQ(Body().GunCounter[3], -80);
    EXPECT_EQ(Body().State[1], 1);
    Frames(600);
    EXPECT_EQ(Body().GunPattern, (Slots32{84, 0, 0, 31, 31})) << "for the rest of the fight";
}

TEST_F(BossTest, WreckDriftsFiftyOneTicksThenIsRemovedAndTheFadeOpens) {
    Updates(150);
    SetMotion(Body(), -94);
    Body().HitPoints = -9999999;
    Updates(1);
    EXPECT_TRUE(IsTrue(Body().StayOffscreen));
    EXPECT_FLOAT_EQ(Body().Speed, 0.2f);
    ScreenEffects.FadeActive = False16;
    Updates(254); // 254 frames of drift: 50 explosion ticks
    EXPECT_FALSE(IsTrue(Body().Dead));
    EXPECT_EQ(Body().Work[6], 50);
    Updates(1); // the 51st tick
    EXPECT_TRUE(IsTrue(Body().Dead));
    EXPECT_TRUE(IsTrue(ScreenEffects.FadeActive));
    EXPECT_EQ(ScreenEffects.FadeOpening, 1);
}
