// The first half of the collision pass: items collected or pulled in, the bomb award, shots
// against enemies, destruction and score, and the boss going down.
#include "playfield_fixture.h"

#include "game/collisions/collisions.h"
#include "game/player/player_shots.h"

#include <cmath>

namespace {

using namespace md;
using playtest::PlayfieldTest;
using playtest::ShipX;
using playtest::ShipY;

class Collisions : public PlayfieldTest {};

// Both limits are exclusive: at exactly 16 px the item is pulled in instead of collected, and at
// exactly 96 px nothing happens. A collected item is not marked as attracted as well.
TEST_F(Collisions, ItemsAreCollectedInside16PxAndAttractedInside96) {
    struct Case {
        float Distance;
        bool Collected, Attracted;
    };
    const Case cases[] = {
        {0,     true,  false},
        {15.5f, true,  false},
        {16,    false, true },
        {95.5f, false, true },
        {96,    false, false}
    };
    for (const Case& c : cases) {
        Pools.ItemList.clear();
        AddItem(ShipX + c.Distance, ShipY);
        UpdateCollisions();
        EXPECT_EQ(IsTrue(Pools.ItemList[0].Dead), c.Collected) << c.Distance;
        EXPECT_EQ(Pools.ItemList[0].Attracted != 0, c.Attracted) << c.Distance;
    }
    // Diagonally: d squared 12 x 12 + 9 x 9 = 225 is inside, 16 x 16 + 1 is not.
    Pools.ItemList.clear();
    // The distance is measured as a circle. A square test of 16 px would be wrong for the second
    // item, whose 256 + 1 = 257 lies just above the limit of 256.
    AddItem(ShipX + 12, ShipY - 9);
    AddItem(ShipX + 16, ShipY - 1);
    UpdateCollisions();
    EXPECT_TRUE(IsTrue(Pools.ItemList[0].Dead));
    EXPECT_FALSE(IsTrue(Pools.ItemList[1].Dead));
}

TEST_F(Collisions, CollectingScoresByTheRateAndRaisesIt) {
    struct Case {
        int32_t Rate, Score, WantScore, WantRate, WantTimer;
    };
    // The points use the rate before it is raised, the timer the rate after it. At 333 the item
    // scores 666, the rate goes up by 5 to 338, and 20000 / 338 = 59.17 is cut to 59. In the last
    // row 2147480000 + 20000 would pass the 32-bit limit, so the sum must be capped without
    // wrapping.
    const Case cases[] = {
        {100,   0,          200,          105,   190}, // 100 % of 200; 20000 / 105 = 190.47
        {9998,  1000,       1000 + 19996, 10000, 2  }, // the rate stops at 10000
        {333,   7,          7 + 666,      338,   59 }, // 3.33 x 200 = 666
        {10000, 2147480000, 2147483647,   10000, 2  }, // the score stops at the largest 32-bit value
    };
    for (const Case& c : cases) {
        Pools.ItemList.clear();
        Player.Score = c.Score;
        Player.ScoreRate = c.Rate;
        Player.ItemPoints = 0;
        AddItem(ShipX, ShipY);
        UpdateCollisions();
        EXPECT_EQ(Player.Score, c.WantScore) << c.Rate;
        EXPECT_EQ(Player.ScoreRate, c.WantRate) << c.Rate;
        EXPECT_EQ(Player.ScoreRateTimer, c.WantTimer) << c.Rate;
        EXPECT_EQ(Player.ItemPoints, 1);
    }
}

// One item lies within collecting range and the other within pulling range, so both effects are
// shown to stop while PlayerEntering is set.
TEST_F(Collisions, NoPickUpWhileAShipFliesIn) {
    AddItem(ShipX, ShipY);
    AddItem(ShipX + 50, ShipY);
    Player.PlayerEntering = True16;
    UpdateCollisions();
    EXPECT_FALSE(IsTrue(Pools.ItemList[0].Dead));
    EXPECT_EQ(Pools.ItemList[1].Attracted, 0);
}

TEST_F(Collisions, ItemPointsGiveOneBombAFrame) {
    // A bomb costs 1500 points and one pass grants at most one: 3100 falls to 1600, then to 100,
    // where it stays because it no longer pays for another.
    Player.ItemPoints = 3100;
    Player.BombStock = 2;
    const int32_t points[] = {1600, 100, 100};
    const int32_t bombs[] = {3, 4, 4};
    for (int frame = 0; frame < 3; ++frame) {
        UpdateCollisions();
        EXPECT_EQ(Player.ItemPoints, points[frame]) << frame;
        EXPECT_EQ(Player.BombStock, bombs[frame]) << frame;
    }
    // Exactly 1500 is enough. With 9 bombs in stock the points are still spent, but the stock does
    // not grow.
    Player.ItemPoints = 1500;
    Player.BombStock = 9;
    UpdateCollisions();
    EXPECT_EQ(Player.ItemPoints, 0);
    EXPECT_EQ(Player.BombStock, 9);
}

// An enemy of template 6 at (100, 100): its hit box is 100..164 both ways.
TEST_F(Collisions, BoxesHitWhenTheyOverlapOrTouch) {
    struct Case {
        int32_t Template; // 24: box 8, 8, 16 x 32; 39: a point at the top-left corner
        float X, Y;
        bool Hit;
    };
    // Touching edges count as a hit. Template 24 at x 156 has its left edge at 156 + 8 = 164, the
    // enemy's right edge; at x 76 its right edge is 76 + 8 + 16 = 100, the enemy's left.
    // Vertically, 156 + 8 = 164 and 60 + 8 + 32 = 100 do the same. Half a pixel further away
    // misses.
    const Case cases[] = {
        {24, 156,    120,    true }, // its left edge on the enemy's right edge
        {24, 156.5f, 120,    false},
        {24, 76,     120,    true }, // its right edge on the enemy's left edge
        {24, 75.5f,  120,    false},
        {24, 120,    156,    true }, // top on bottom
        {24, 120,    156.5f, false},
        {24, 120,    60,     true }, // bottom on top
        {24, 120,    59.5f,  false},
        {39, 100,    100,    true },
        {39, 164,    164,    true },
        {39, 120,    130,    true },
        {39, 99.5f,  120,    false},
        {39, 120,    164.5f, false}, // the point-blank shot's box has no size
    };
    for (const Case& c : cases) {
        Pools.EnemyShipList.clear();
        Pools.MyWeaponList.clear();
        AddEnemy(100, 100, 50);
        CreatePlayerShot(0, 0, c.Template, c.Template == 39 ? ShotPointBlank : ShotStraight, 0, 0, 1);
        // The table gives the record's own top-left position, so it is written over whatever the
        // creator worked out from its arguments.
        Pools.MyWeaponList[0].X = c.X;
        Pools.MyWeaponList[0].Y = c.Y;
        UpdateCollisions();
        EXPECT_EQ(IsTrue(Pools.MyWeaponList[0].Dead), c.Hit) << c.Template << " at " << c.X << "," << c.Y;
        // The shot was created with damage 1, so a single hit takes 50 to 49.
        EXPECT_EQ(Pools.EnemyShipList[0].HitPoints, c.Hit ? 49 : 50);
    }
}

TEST_F(Collisions, AHitCostsTheShotsDamageAndFlashesAllButTheFirstFiveTemplates) {
    // Template 6 is past the first five and flashes when hit; template 4 is among them and does
    // not. Both lose the same 3 hit points, so only the flash tells them apart.
    ShipRecord& big = AddEnemy(100, 100, 10, 6);
    ShipRecord& small = AddEnemy(200, 100, 10, 4);
    CreatePlayerShot(132, 132, 24, ShotStraight, 32, 270, 3);
    CreatePlayerShot(221, 121, 24, ShotStraight, 32, 270, 3);
    // Taken before the pass so that the values it is about to draw are known.
    const std::vector<float> r = NextDraws(8);
    UpdateCollisions();
    EXPECT_EQ(big.HitPoints, 7);
    EXPECT_EQ(small.HitPoints, 7);
    EXPECT_TRUE(IsTrue(big.Flash));
    EXPECT_FALSE(IsTrue(small.Flash));
    // The small explosion where the first shot hit: its hit box centre is (132, 132).
    ASSERT_EQ(BlastCount(), 2);
    // The first hit uses four draws in this order: x offset, y offset, heading and blink phase.
    // The centre lands within 10 px of (132, 132) and the heading within 5 degrees of the shot's
    // 270. A change in the order of the draws breaks these checks even if the ranges stay the
    // same.
    const CharacterRecord& b = Pools.BlastList[0];
    EXPECT_EQ(b.TemplateId, 38);
    EXPECT_FLOAT_EQ(b.X + 16, 132 + 10 - 20 * r[0]);
    EXPECT_FLOAT_EQ(b.Y + 16, 132 + 10 - 20 * r[1]);
    EXPECT_FLOAT_EQ(b.Heading, 270 + 5 - 10 * r[2]);
    EXPECT_FLOAT_EQ(b.Speed, 1);
    EXPECT_EQ(b.FrameDelay, 0);
    EXPECT_EQ(b.Blink, std::floor(r[3] * 5));
}

// The first shot's damage of 2 uses up the 2 hit points. The enemy becomes intangible at once,
// within the same pass, so the second shot at the same place finds nothing to hit.
TEST_F(Collisions, TheShotThatDestroysAnEnemyIsItsLastAndTheNextFliesOn) {
    ShipRecord& e = AddEnemy(100, 100, 2);
    e.DeathPattern = -98;
    CreatePlayerShot(132, 132, 24, ShotStraight, 32, 270, 2);
    CreatePlayerShot(132, 132, 24, ShotStraight, 32, 270, 2);
    Player.ScoreRate = 150;
    UpdateCollisions();
    EXPECT_TRUE(IsTrue(Pools.MyWeaponList[0].Dead));
    EXPECT_FALSE(IsTrue(Pools.MyWeaponList[1].Dead));
    // This value marks an enemy already destroyed and scored. Its Pattern has been replaced by its
    // DeathPattern.
    EXPECT_EQ(e.HitPoints, -9999999);
    EXPECT_TRUE(IsTrue(e.Intangible));
    EXPECT_EQ(e.Pattern, -98);
    EXPECT_EQ(Player.Score, 30); // 1.5 x 10 x 2 hit points
    EXPECT_EQ(md::Collisions.EnemiesDestroyed, 1);
    // Scored once only.
    UpdateCollisions();
    EXPECT_EQ(Player.Score, 30);
    EXPECT_EQ(md::Collisions.EnemiesDestroyed, 1);
}

// Three enemies lie under one shot, each ruled out for a different reason: intangible, dead, or
// already destroyed by its hit point marker. If any one of them could be hit, the shot would be
// used up.
TEST_F(Collisions, EnemiesThatCannotBeHitLetShotsThrough) {
    AddEnemy(100, 100, 10).Intangible = True16;
    AddEnemy(100, 100, 10).Dead = True16;
    AddEnemy(100, 100, 0).HitPoints = -9999999;
    CreatePlayerShot(132, 132, 24, ShotStraight, 32, 270, 2);
    UpdateCollisions();
    EXPECT_FALSE(IsTrue(Pools.MyWeaponList[0].Dead));
    EXPECT_EQ(Player.Score, 0);
}

TEST_F(Collisions, TheBossDownTurnsBulletsIntoItemsAndDoomsTheOtherEnemies) {
    // Set before the pass so that the boss's fall finds music playing; the fade must be the last
    // call in the log.
    gametest::MusicLog::Playing = 1;
    ShipRecord& boss = AddEnemy(100, 100, 2);
    boss.IsBoss = True16;
    AddEnemy(200, 20, 50);
    AddBullet(50, 50);
    AddBullet(300, 50);
    CreatePlayerShot(132, 132, 24, ShotStraight, 32, 270, 2);
    UpdateCollisions();
    EXPECT_TRUE(IsTrue(BossState.BossDefeated));
    EXPECT_EQ(EnemyBulletCount(), 0);
    EXPECT_EQ(ItemCount(), 2);
    // The other enemy is only marked with -1 here. It is neither scored nor destroyed yet, so the
    // score stays at the boss's 10 x 2 = 20.
    EXPECT_EQ(Pools.EnemyShipList[1].HitPoints, -1);
    EXPECT_EQ(gametest::MusicLog::Calls.back(), "MTFadeOut 5000");
    EXPECT_EQ(Player.Score, 20);
    // The others are destroyed, with score, by the next pass.
    UpdateCollisions();
    EXPECT_EQ(Pools.EnemyShipList[1].HitPoints, -9999999);
    // The 500 is 10 x 50: the award follows the hit points the enemy started with, not the -1 it
    // was left with.
    EXPECT_EQ(Player.Score, 20 + 500);
}

} // namespace
