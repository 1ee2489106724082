/*
 * Each test puts entries into the pattern list with AddPattern or CreateEnemy, steps the game by
 * hand and reads the result from the shared globals Pools, Patterns and Player. UpdatePatterns
 * advances spawners, cancels, triggers and emitters by one pass, while UpdateLinkedPairs and
 * UpdateCollisions are separate passes that a test calls itself. Results are tied to exact pass
 * counts, so an extra or missing update changes them.
 */
#include "enemy_fixture.h"

#include "game/collisions/collisions.h"
#include "game/objects/geometry.h"
#include "game/objects/moves.h"
#include "game/session/player_state.h"

#include <vector>

using namespace md;
using enemytest::EnemyTest;

namespace {

using PatternListTest = EnemyTest;

// Counts passes until the whole list is empty, so nothing but the spawner under test may be in it.
// A spawner that never ends returns limit instead of hanging, so limit must lie above the expected
// count.
int32_t SpawnerUpdatesUntilDone(int32_t limit) {
    int32_t updates = 0;
    while (PatternCount() > 0 && updates < limit) {
        UpdatePatterns();
        ++updates;
    }
    return updates;
}

// An enemy bullet of radius 5 (template 27, 12 x 12) centred on (cx, cy).
CharacterRecord& BulletAt(float cx, float cy) {
    CharacterRecord& b = AppendSlot(Pools.EnemyBulletList);
    BindTemplate(b, 27);
    // Set after BindTemplate, so the radius holds whatever the template brings.
    b.HitRadius = 5;
    // X and Y are the top left corner, half of the 12 x 12 size from the centre: a centre at 146.9
    // gives X = 140.9.
    b.X = cx - 6;
    b.Y = cy - 6;
    return b;
}

} // namespace

TEST_F(PatternListTest, SpawnerFiresOnItsFirstUpdateThenEveryIntervalCountTimes) {
    AddPattern(-72, 0, 3, 5);
    std::vector<int32_t> serialAfterUpdate;
    for (int i = 0; i < 12; ++i) {
        UpdatePatterns();
        // The serial counts enemies created so far, so a step in this list marks the exact pass of
        // a firing.
        serialAfterUpdate.push_back(Pools.EnemySerial);
    }
    // Fires on updates 1, 6 and 11; removed in the pass of its third firing.
    EXPECT_EQ(serialAfterUpdate, (std::vector<int32_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(PatternCount(), 0);

    AddPattern(-72, 0, 1, 40);
    UpdatePatterns();
    EXPECT_EQ(PatternCount(), 0) << "a spawner of count 1 is removed in its first pass";
    // The pools were not reset, so the serial runs on from the three earlier enemies.
    EXPECT_EQ(Pools.EnemySerial, 4);
}

TEST_F(PatternListTest, RisingCraftSpawnerReleasesOneTwoThenThreePerFrame) {
    AddPattern(-77, 0, 100, 1);
    EXPECT_EQ(SpawnerUpdatesUntilDone(1000), 100);
    // 100 firings split into 40, 40 and 20: 40 + 80 + 60 = 180. Only UpdatePatterns runs here, so
    // the ships still stand where they were released.
    EXPECT_EQ(Pools.EnemySerial, 40 * 1 + 40 * 2 + 20 * 3);
    EXPECT_EQ(EnemyShipCount(), 180);
    for (const ShipRecord& e : Pools.EnemyShipList) {
        ASSERT_EQ(e.Pattern, -77);
        ASSERT_EQ(e.Y, 480.0f) << "from the bottom";
    }
}

TEST_F(PatternListTest, SideSpawnersAlternateLeftFirst) {
    for (int32_t kind : {-85, -80}) {
        SCOPED_TRACE(kind);
        // Makes Enemy(0) the first ship of this kind again; without it the second kind would be
        // checked against ships of the first.
        ResetPools();
        AddPattern(kind, 0, 5, 1);
        SpawnerUpdatesUntilDone(10);
        ASSERT_EQ(EnemyShipCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const ShipRecord& e = Enemy(i);
            // Index i is firing i + 1, so 0, 2 and 4 come from the left, starting one full width
            // left of X = 0.
            if (i % 2 == 0)
                EXPECT_EQ(e.X, -static_cast<float>(e.Width)) << "firing " << i + 1 << " enters from the left";
            else
                EXPECT_EQ(e.X, 360.0f) << "firing " << i + 1 << " enters from the right";
        }
    }
}

TEST_F(PatternListTest, BulletCancelTakesBulletsStrictlyInsideItsCircle) {
    // Radius 42 plus the bullet's 5: a centre 46.9 away is inside, one at 47 is not.
    BulletAt(100 + 46.9f, 200);
    // The distance equals 42 + 5 exactly, which a strict comparison leaves out.
    BulletAt(100 + 47.0f, 200);
    // Within reach at 46.9, so only the flag can spare it.
    BulletAt(100, 200 - 46.9f).Uncancellable = True16;
    BulletAt(100, 200 + 10).Dead = True16;
    AddPattern(PatternBulletCancel, 100, 200, 42);
    UpdatePatterns();
    EXPECT_TRUE(IsTrue(Pools.EnemyBulletList[0].Dead));
    EXPECT_FALSE(IsTrue(Pools.EnemyBulletList[1].Dead));
    EXPECT_FALSE(IsTrue(Pools.EnemyBulletList[2].Dead)) << "uncancellable bullets stay";
    EXPECT_EQ(ItemCount(), 1) << "one item for the one bullet taken (the dead one is passed over)";
    EXPECT_EQ(BlastCount(), 1);
    // The item appears at the centre of the bullet taken, not at the cancel's own centre of 100.
    EXPECT_FLOAT_EQ(ShotCenterX(Pools.ItemList[0]), 146.9f);
    EXPECT_EQ(PatternCount(), 0) << "a cancel runs once";
}

TEST_F(PatternListTest, LinkedPartsTakeTheBodysHitPointsAndDieWithItInOnePass) {
    CreateEnemy(-90, 2, 180, 0, EntryTop);
    ASSERT_EQ(EnemyShipCount(), 3);
    ASSERT_EQ(PatternCount(), 3);
    Enemy(0).HitPoints = 1500; // the body was hit
    Enemy(0).Flash = True16;
    UpdateLinkedPairs();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Enemy(i).HitPoints, 1500) << i;
        EXPECT_TRUE(IsTrue(Enemy(i).Flash)) << i;
    }
    Enemy(2).HitPoints = 1200; // the right part was hit: the group shares the lower value
    UpdateLinkedPairs();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Enemy(i).HitPoints, 1200) << i;

    Enemy(0).HitPoints = 0; // the body is destroyed: both parts get 0 in the same pass
    UpdateLinkedPairs();
    EXPECT_EQ(Enemy(1).HitPoints, 0);
    EXPECT_EQ(Enemy(2).HitPoints, 0);
    // The parts lose their score value, so one destroyed group is not paid three times.
    EXPECT_EQ(Enemy(1).ScoreValue, 0);
    UpdatePatterns();
    EXPECT_EQ(PatternCount(), 0) << "every link ended";
}

TEST_F(PatternListTest, GroupTriggerTellsTheBossOnceBothArmsAreGone) {
    CreateEnemy(-71, 0, 0, 0, EntryBottom);
    ASSERT_EQ(EnemyShipCount(), 3);
    UpdatePatterns();
    EXPECT_EQ(Enemy(0).State[3], 0);
    // An arm at 0 hit points counts as gone even while it is still in the list; the erase below
    // covers an arm that has left it.
    Enemy(1).HitPoints = 0;
    UpdatePatterns();
    EXPECT_EQ(Enemy(0).State[3], 0) << "one arm left";
    Pools.EnemyShipList.erase(Pools.EnemyShipList.begin() + 2); // the other arm is gone
    UpdatePatterns();
    EXPECT_EQ(Enemy(0).State[3], 1);
    EXPECT_EQ(PatternCount(), 0);
}

TEST_F(PatternListTest, BurstEmitterEndsWhenItsOwnerIsDestroyed) {
    CreateEnemy(-72, 0, 180, 0, EntryTop);
    // The owner is named by its serial, not by its place in the list. The start aim of 90 lands in
    // P[3], and two shots with a step of 10 bring it to 110.
    AddPattern(PatternBurstEmitter, static_cast<float>(Enemy(0).Serial), 0, 38, 90, 10, 5, 2);
    UpdatePatterns(); // shot 1
    UpdatePatterns();
    UpdatePatterns(); // shot 2
    ASSERT_EQ(PatternCount(), 1);
    EXPECT_EQ(Patterns.PatternList[0].Fired, 2);
    EXPECT_FLOAT_EQ(Patterns.PatternList[0].P[3], 110.0f) << "the aim turns by the step per shot";
    Enemy(0).HitPoints = 0;
    UpdatePatterns();
    EXPECT_EQ(PatternCount(), 0);
}

TEST_F(PatternListTest, CollisionPassDestroysTheBodysPartsInTheSamePassWithoutScore) {
    CreateEnemy(-90, 2, 180, 0, EntryTop);
    Player.ScoreRate = 100;
    Enemy(0).HitPoints = 0; // the body was shot down
    // No UpdateLinkedPairs call comes first, so this pass itself must carry the body's end over to
    // the parts.
    UpdateCollisions();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Enemy(i).HitPoints, -9999999) << i;
    EXPECT_EQ(Enemy(0).Pattern, -95);
    EXPECT_EQ(Enemy(1).Pattern, -99);
    EXPECT_EQ(Player.Score, 22000) << "the body's 10 x 2200; the parts score 0";
}
