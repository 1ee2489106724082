// What each death pattern leaves behind: explosions, debris, items and bullet cancels.
#include "enemy_fixture.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/moves.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"

using namespace md;
using enemytest::EnemyTest;

namespace {

using DeathPatternTest = EnemyTest;

// A destroyed enemy of template 7 running death pattern death, centred on (180, 200).
void Destroyed(int32_t death) {
    SpawnEnemy(180, 200, EntryCentred, 7, death, death, 10, 1, {}, {}, {}, "");
    ShipRecord& e = Pools.EnemyShipList.back();
    SetMotion(e, death);
    // Together with the motion set above, this is the state the collision pass leaves a destroyed
    // ship in, so the next update runs the death pattern directly.
    e.HitPoints = -9999999;
}

} // namespace

TEST_F(DeathPatternTest, OneFrameDeathsLeaveTheirEffects) {
    struct Case {
        int32_t Death;
        int32_t Blasts, Debris, Items;
        float CancelRadius; // 0: no cancel
    };
    // Sums keep separate groups of explosions apart: -98 leaves 1 + 8 + 6 = 15, and -96 leaves 8 +
    // 20 = 28.
    const Case cases[] = {
        {-99, 1 + 5,     0,   0,  0 },
        {-98, 1 + 8 + 6, 0,   2,  0 },
        {-97, 5 + 15,    40,  5,  42},
        {-96, 8 + 20,    100, 10, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Death);
        ResetPools();
        // The pattern list is separate from the pools. A cancel left over from the -97 case would
        // make the count 2 in the -96 case.
        EmptyPatternList();
        Destroyed(c.Death);
        Updates(1);
        EXPECT_TRUE(IsTrue(Pools.EnemyShipList[0].Dead));
        EXPECT_EQ(BlastCount(), c.Blasts);
        EXPECT_EQ(DebrisCount(), c.Debris);
        EXPECT_EQ(ItemCount(), c.Items);
        if (c.CancelRadius > 0) {
            // The cancel is only queued as a list entry, and it stays there to be inspected
            // because Updates does not run the pattern step.
            ASSERT_EQ(PatternCount(), 1);
            EXPECT_EQ(Patterns.PatternList[0].Kind, PatternBulletCancel);
            // The cancel is centred on the ship, not on its top left corner, which is at (148,
            // 168).
            EXPECT_EQ(Patterns.PatternList[0].P[0], 180);
            EXPECT_EQ(Patterns.PatternList[0].P[1], 200);
            EXPECT_EQ(Patterns.PatternList[0].P[2], c.CancelRadius);
        } else {
            EXPECT_EQ(PatternCount(), 0);
        }
    }
}

TEST_F(DeathPatternTest, LargeShipBodyBurstsEightTimesOverThirtySixFrames) {
    Destroyed(-95);
    AppendSlot(Pools.EnemyBulletList).HitRadius = 5;
    Updates(1);
    EXPECT_EQ(EnemyBulletCount(), 0) << "the first burst cancels every bullet";
    // Seven items come from the burst. The extra one appears only once, as the final count of 8 x
    // 7 + 1 = 57 shows.
    EXPECT_EQ(ItemCount(), 7 + 1);
    EXPECT_EQ(Player.EnemyFireHold, 80);
    Updates(34); // frame 35: seven bursts (frames 1, 6, ..., 31)
    EXPECT_FALSE(IsTrue(Pools.EnemyShipList[0].Dead));
    EXPECT_EQ(Pools.EnemyShipList[0].Work[1], 7);
    // The first frame already moves it: 200 - 32 + 17.5 = 185.5 after 35 frames.
    EXPECT_EQ(Pools.EnemyShipList[0].Y, 200 - 32 + 0.5f * 35) << "it keeps sinking";
    Updates(1); // frame 36: the eighth burst and the final blast
    EXPECT_TRUE(IsTrue(Pools.EnemyShipList[0].Dead));
    // Each of the eight bursts leaves 11 explosions and the final blast adds 90, so 178 in all.
    EXPECT_EQ(BlastCount(), 8 * (6 + 5) + 6 * 5 * 3);
    EXPECT_EQ(DebrisCount(), 8 * 30);
    EXPECT_EQ(ItemCount(), 8 * 7 + 1);
    EXPECT_TRUE(IsTrue(ScreenEffects.ScreenFlash));
    EXPECT_EQ(ScreenEffects.ShakeCounter, 20);
}
