// Key frames of the movement patterns, worked out by hand from their steps: entry, the firing
// window and the exit.
#include "enemy_fixture.h"

#include "game/bool16.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/objects/geometry.h"
#include "game/session/game_flow.h"
#include "game/session/player_state.h"

using namespace md;
using enemytest::EnemyTest;

namespace {

using MovementPatternTest = EnemyTest;

} // namespace

TEST_F(MovementPatternTest, StraightCraftSinksHalfAPixelAFrameAndLeavesAtTheBottom) {
    CreateEnemy(1, 1, 324, 0, EntryTop); // 64 x 64 at (292, -64)
    Updates(1);
    EXPECT_EQ(Enemy(0).Y, -64) << "the first frame only sets up";
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    EXPECT_FALSE(IsTrue(Enemy(0).Intangible));
    Updates(1088); // frame 1089: -64 + 0.5 x 1088 = 480, on the edge
    EXPECT_EQ(Enemy(0).Y, 480);
    EXPECT_EQ(Enemy(0).X, 292);
    EXPECT_FALSE(IsTrue(Enemy(0).Dead));
    Updates(1);
    EXPECT_TRUE(IsTrue(Enemy(0).Dead));
}

TEST_F(MovementPatternTest, SideDrifterMovesInwardByItsWidthsThenDrifts) {
    Enemies.SpawnArg1 = 1.5f;               // 1.5 widths of 64 px = 96 px
    CreateEnemy(-84, 1, 0, 24, EntryLeft);  // (-64, -8), centre left of 180: moves right
    CreateEnemy(-84, 1, 0, 24, EntryRight); // (360, -8): moves left
    Updates(1);
    EXPECT_EQ(Enemy(0).Y, -7.5f);
    EXPECT_EQ(Enemy(0).Work[1], 1);
    EXPECT_EQ(Enemy(1).Work[1], -1);
    Updates(96); // frame 97: 96 px sideways, the drift begins
    EXPECT_EQ(Enemy(0).X, 32);
    EXPECT_EQ(Enemy(1).X, 264);
    EXPECT_EQ(Enemy(0).State[0], 2);
    EXPECT_EQ(Enemy(0).Y, -8 + 0.5f * 97);
    Updates(879); // frame 976: Y = -8 + 488 = 480
    EXPECT_EQ(Enemy(0).X, 32) << "no sideways move after the drift began";
    EXPECT_EQ(Enemy(0).Y, 480);
    EXPECT_FALSE(IsTrue(Enemy(0).Dead));
    Updates(1);
    EXPECT_TRUE(IsTrue(Enemy(0).Dead));
    EXPECT_TRUE(IsTrue(Enemy(1).Dead));
}

TEST_F(MovementPatternTest, LargeShipSinksOnItsWaveFiresForItsFramesThenDives) {
    Enemies.SpawnArg1 = 6;
    CreateEnemy(-90, 0, 180, 0, EntryTop); // 96 x 76 at (132, -76), 280 frames of fire
    Updates(1);
    EXPECT_FALSE(IsTrue(Enemy(0).Intangible));
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    Updates(46); // frame 47: the wave has not passed -2 yet
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    Updates(1); // frame 48: phases 90, 88, ..., 0, -2 used: Y = -76 + 6 (sum of sin 2j, j = 0..45) - 6 sin 2
    EXPECT_NEAR(Enemy(0).Y, 98.660f, 0.01f);
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    EXPECT_EQ(Enemy(0).State[4], 1);
    Updates(278); // frame 326: still firing
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    Updates(1); // frame 327: 280 frames counted
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    EXPECT_EQ(Enemy(0).State[0], 2);
    EXPECT_EQ(Enemy(0).State[4], 0);
    int frames = 0;
    while (!IsTrue(Enemy(0).Dead) && frames < 400) {
        Updates(1);
        ++frames;
    }
    EXPECT_GT(Enemy(0).Y, 480) << "it leaves through the bottom";
    EXPECT_EQ(Enemy(0).X, 132);
}

TEST_F(MovementPatternTest, CarouselCirclesDownAndChangesLayerBehindTheMiddle) {
    Enemies.SpawnArg1 = 0;
    CreateEnemy(-79, 0, 0, 0, EntryTop); // 42 x 42, start angle 0
    Updates(2);                          // frame 2: angle 357, W2 = -106 + 1.5
    EXPECT_NEAR(CenterX(Enemy(0)), 180 + 150 * 0.99863f, 0.001f);
    EXPECT_NEAR(CenterY(Enemy(0)), -104.5f - 64 * 0.052336f, 0.001f);
    EXPECT_EQ(Enemy(0).Heading, 186);
    EXPECT_EQ(Enemy(0).Layer, 0);
    EXPECT_FALSE(IsTrue(Enemy(0).Dead)) << "kept while above the playfield";
    Updates(58); // frame 60: angle 183
    EXPECT_EQ(Enemy(0).Layer, 0);
    Updates(1); // frame 61: angle 180, in front
    EXPECT_EQ(Enemy(0).Layer, 2);
    Updates(170); // frame 231: W2 = 239
    EXPECT_TRUE(IsTrue(Enemy(0).StayOffscreen));
    Updates(1); // frame 232: W2 = 240.5
    EXPECT_FALSE(IsTrue(Enemy(0).StayOffscreen));
}

TEST_F(MovementPatternTest, TwinWeaversSwayInOppositeDirections) {
    AddPattern(-93, 1, 1, 1, 3); // two at x = 3 x 45 + 45 = 180
    UpdatePatterns();
    ASSERT_EQ(EnemyShipCount(), 2);
    Updates(1);
    EXPECT_EQ(Enemy(0).Work[0], 0) << "SpawnArg1 0: rightward";
    EXPECT_EQ(Enemy(1).Work[0], 180) << "SpawnArg1 1: leftward";
    const float x0 = Enemy(0).X;
    Updates(1); // phase 90: 2 px sideways, 1.5 px down
    EXPECT_FLOAT_EQ(Enemy(0).X, x0 + 2);
    EXPECT_FLOAT_EQ(Enemy(1).X, x0 - 2);
    EXPECT_EQ(Enemy(0).Y, -42 + 1.5f);
}

TEST_F(MovementPatternTest, SatelliteFollowsItsLeaderAsUpdatedInTheSameFrame) {
    // A leader moving 10 px right per frame and a satellite with no offset that follows it.
    SpawnEnemy(100, 100, EntryCentred, 3, 1, -99, 10, 2, {}, {}, {}, "");
    Enemy(0).State[0] = 1;
    Enemy(0).VX = 10;
    SpawnEnemy(100, 100, EntryCentred, 3, -2, -99, 10, 2, {}, {}, {}, "");
    Enemy(1).Work[0] = static_cast<float>(Enemy(0).Serial);
    Enemy(1).Work[5] = 5;
    Enemy(1).Speed = 1;
    Enemy(1).State[2] = -75;
    Updates(1);
    EXPECT_EQ(CenterX(Enemy(0)), 110);
    EXPECT_EQ(CenterX(Enemy(1)), 110) << "placed on the leader's new centre, not the old one";
    EXPECT_TRUE(IsTrue(Enemy(1).Intangible)) << "satellites stay intangible while the leader lives";

    Enemy(0).HitPoints = 0; // the leader is destroyed: the satellite breaks away as a chaser
    Updates(1);
    EXPECT_EQ(Enemy(1).Pattern, -75);
    Updates(1);
    EXPECT_FALSE(IsTrue(Enemy(1).Intangible));
    EXPECT_FALSE(IsTrue(Enemy(1).GunsHeld));
}

TEST_F(MovementPatternTest, PlayfieldLimitsRemoveOnlyRecordsWhollyOutside) {
    struct Case {
        float X, Y;
        int16_t StayOffscreen;
        bool Removed;
    };
    const Case cases[] = {
        {-42,    100,    False16, false},
        {-42.5f, 100,    False16, true },
        {360,    100,    False16, false},
        {360.5f, 100,    False16, true },
        {100,    -42,    False16, false},
        {100,    -42.5f, False16, true },
        {100,    480,    False16, false},
        {100,    480.5f, False16, true },
        {-100,   -100,   True16,  false},
    };
    for (const Case& c : cases) {
        ResetPools();
        SpawnEnemy(0, 0, EntryCentred, 3, 1, -99, 10, 2, {}, {}, {}, "");
        Enemy(0).State[0] = 1;
        Enemy(0).X = c.X;
        Enemy(0).Y = c.Y;
        Enemy(0).StayOffscreen = c.StayOffscreen;
        Updates(1);
        EXPECT_EQ(IsTrue(Enemy(0).Dead), c.Removed) << c.X << ", " << c.Y;
    }
    ResetPools();
    SpawnEnemy(100, 100, EntryCentred, 3, -86, -99, 10, 2, {}, {}, {}, "");
    Enemy(0).Flash = True16;
    Updates(1);
    EXPECT_TRUE(IsTrue(Enemy(0).Dead)) << "a pattern number without a pattern";
    EXPECT_FALSE(IsTrue(Enemy(0).Flash)) << "the hit flash lasts until the next update";
}

TEST_F(MovementPatternTest, HomingCraftTurnsAwayAtOnceWhenThePlayerIsLost) {
    CreateEnemy(-72, 0, 180, 0, EntryTop);
    Updates(2);
    EXPECT_EQ(Enemy(0).State[0], 1);
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    Player.PlayerEntering = True16; // a ship was lost: well within the first 120 frames
    const float y = Enemy(0).Y;
    Updates(1);
    EXPECT_EQ(Enemy(0).State[0], 2);
    EXPECT_EQ(Enemy(0).Work[3], -480) << "its new target lies above the playfield";
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    EXPECT_EQ(Enemy(0).Y, y) << "no homing step in that frame";
}

TEST_F(MovementPatternTest, RadialCraftFiresOneVolleyAndNeverAgain) {
    Enemies.SpawnArg1 = 5;
    Enemies.SpawnArg2 = 60;
    CreateEnemy(-92, 0, 90, 0, EntryTop);
    int32_t volleys = 0;
    for (int frame = 0; frame < 400 && !IsTrue(Enemy(0).Dead); ++frame) {
        UpdateEnemyShips();
        FireEnemyGuns();
        UpdatePatterns();
        if (EnemyBulletCount() > 0) ++volleys;
        Pools.EnemyBulletList.clear(); // count each frame's new bullets only
    }
    EXPECT_EQ(volleys, 1);
}

TEST_F(MovementPatternTest, RingClosesFlashingAndIntangibleThenBurstsOutAndFires) {
    AddPattern(-76, 0, 1, 1); // the first wave: 15 members around (90, 96)
    UpdatePatterns();
    ASSERT_EQ(EnemyShipCount(), 15);
    Updates(1);
    // The farthest corner (360, 480) is 469.42 away, plus the 42 x 42 sprite's diagonal 59.40.
    EXPECT_NEAR(Enemy(0).Work[4], 528.818f, 0.001f);
    Updates(105); // frame 106: still closing
    EXPECT_TRUE(IsTrue(Enemy(0).Flash));
    EXPECT_TRUE(IsTrue(Enemy(0).Intangible));
    Updates(1); // frame 107: placed at radius 3.818 and angle 330, then the radius passes 0
    EXPECT_NEAR(CenterX(Enemy(0)), 93.307f, 0.01f);
    EXPECT_NEAR(CenterY(Enemy(0)), 94.091f, 0.01f);
    EXPECT_EQ(Enemy(0).State[0], 2);
    EXPECT_FALSE(IsTrue(Enemy(0).Intangible));
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    Updates(45); // frame 152: the burst's phase has not passed 0 yet
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    Updates(1); // frame 153: phases 90, 88, ..., 0 used: the dance begins and the guns are free
    EXPECT_EQ(Enemy(0).State[0], 3);
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    EXPECT_FALSE(IsTrue(Enemy(0).Flash));
}

TEST_F(MovementPatternTest, CornerShipGlidesInFiresItsFramesAndDives) {
    CreateEnemy(-88, 0, 0, 0, EntryTop); // 96 x 76 at (-48, -76), 320 frames of fire
    Updates(91);                         // frame 91: the sinking wave (step -1) has not passed 0 yet
    EXPECT_EQ(Enemy(0).State[0], 1);
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    Updates(1); // frame 92: both waves done
    // X: -48 + 9 (sum of cos 2j, j = 0..45); Y: -76 + 92 x 0.3 + 2 (sum of sin k, k = 0..90)
    EXPECT_NEAR(Enemy(0).X, 214.305f, 0.01f);
    EXPECT_NEAR(Enemy(0).Y, 67.189f, 0.01f);
    EXPECT_EQ(Enemy(0).State[0], 2);
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    Updates(320); // frame 412: the counter is at 0
    EXPECT_FALSE(IsTrue(Enemy(0).GunsHeld));
    Updates(1); // frame 413: it passes 0
    EXPECT_EQ(Enemy(0).State[0], 3);
    EXPECT_TRUE(IsTrue(Enemy(0).GunsHeld));
    const float y = Enemy(0).Y;
    Updates(2);
    EXPECT_GT(Enemy(0).Y, y + 0.6f) << "the dive speeds up beyond the drift";
}
