// The second half of the collision pass: the graze every other frame with its homing shots, and
// the player hit (a bomb absorbing it, or the ship lost).
#include "playfield_fixture.h"

#include "game/collisions/collisions.h"
#include "game/player/bomb.h"
#include "game/player/player_shots.h"
#include "game/session/screen_effects.h"

#include <cmath>

namespace {

using namespace md;
using playtest::PlayfieldTest;
using playtest::ShipX;
using playtest::ShipY;

class Graze : public PlayfieldTest {
  protected:
    // The base SetUp runs first, so the flag set after it is the one the tests see.
    void SetUp() override {
        PlayfieldTest::SetUp();
        Player.PlayerInvincible = True16; // grazing only, no hits
    }
};

TEST_F(Graze, ABulletGrazesInside28PxPlusItsRadius) {
    struct Case {
        float Distance;
        bool Grazed;
    };
    // The limit is 28 + 7 = 35 px and is exclusive, so 34.5 grazes and 35 does not. The row at 8
    // px shows that a bullet very close to the ship still grazes.
    const Case cases[] = {
        {34.5f, true },
        {35,    false},
        {8,     true }
    }; // template 28: radius 7
    for (const Case& c : cases) {
        Pools.EnemyBulletList.clear();
        Pools.MyWeaponList.clear();
        // The parity changes with each pass, so without this line every second row would fall on a
        // pass that skips grazing.
        Player.GrazeParity = False16; // this pass counts
        AddBullet(ShipX, ShipY + c.Distance);
        UpdateCollisions();
        EXPECT_EQ(IsTrue(Pools.EnemyBulletList[0].Flash), c.Grazed) << c.Distance;
        EXPECT_EQ(MyWeaponCount(), c.Grazed ? 2 : 0) << c.Distance;
    }
}

// The five bullets lie 20 to about 21.5 px away, so all are highlighted, but only three count and
// launch shots: 3 x 2 = 6 shots.
TEST_F(Graze, EachOfTheFirstThreeGrazesLaunchesTwoHomingShotsTowardsTheBullet) {
    Player.ScoreRate = 400;
    for (int i = 0; i < 5; ++i) AddBullet(ShipX + 20, ShipY + 2.0f * static_cast<float>(i));
    // Twelve draws cover the six shots, two apiece: the speed first, then the heading.
    const std::vector<float> r = NextDraws(12);
    UpdateCollisions();
    for (const CharacterRecord& b : Pools.EnemyBulletList) EXPECT_TRUE(IsTrue(b.Flash));
    EXPECT_EQ(Player.GrazeCount, 3);
    ASSERT_EQ(MyWeaponCount(), 6);
    for (size_t k = 0; k < 6; ++k) {
        const CharacterRecord& s = Pools.MyWeaponList[k];
        // Shots 0 and 1 belong to the first bullet in the list, 2 and 3 to the second, 4 and 5 to
        // the third. Both shots of a pair start from the same angle and differ only by their own
        // draws.
        const size_t pair = k / 2; // the shots come in pairs
        const float a = AngleTo(ShipX, ShipY, ShipX + 20, ShipY + 2.0f * static_cast<float>(pair));
        EXPECT_EQ(s.TemplateId, 26);
        EXPECT_EQ(s.Behaviour, ShotHoming);
        EXPECT_EQ(s.Damage, 2);
        EXPECT_FLOAT_EQ(s.X, ShipX - 16);
        EXPECT_FLOAT_EQ(s.Y, ShipY - 16);
        // Speeds run from 15 up to 18, and headings spread up to 20 degrees either side of the
        // line to the bullet.
        EXPECT_FLOAT_EQ(s.Speed, 15 + 3 * r[2 * k]) << k;
        EXPECT_FLOAT_EQ(s.Heading, a - 20 + 40 * r[2 * k + 1]) << k;
    }
    // A graze restarts the timer from the current rate but, unlike collecting an item, leaves the
    // rate itself as it was.
    EXPECT_EQ(Player.ScoreRateTimer, 50); // 20000 / 400
    EXPECT_EQ(Player.ScoreRate, 400);
}

TEST_F(Graze, GrazesCountOnEverySecondPassAndTheHighlightLastsOnePass) {
    CharacterRecord& b = AddBullet(ShipX + 20, ShipY);
    // Passes 0 and 2 count and add two shots each; passes 1 and 3 add none and clear the
    // highlight. The bullet stays put because only the collision pass runs.
    const int shots[] = {2, 2, 4, 4};
    for (int pass = 0; pass < 4; ++pass) {
        UpdateCollisions();
        EXPECT_EQ(MyWeaponCount(), shots[pass]) << pass;
        EXPECT_EQ(IsTrue(b.Flash), pass % 2 == 0) << pass;
    }
    Player.PlayerEntering = True16;
    // Forces a pass that would otherwise count, so the unchanged total of 4 is due to
    // PlayerEntering and not to the parity.
    Player.GrazeParity = False16;
    UpdateCollisions();
    EXPECT_EQ(MyWeaponCount(), 4);
}

class PlayerHit : public PlayfieldTest {
  protected:
    void SetUp() override {
        PlayfieldTest::SetUp();
        // This covers only the first pass after SetUp, because the parity changes with each one.
        Player.GrazeParity = True16; // this pass does not graze
    }
};

// The player is a single point here and the bullet a circle of radius 7, with the edge itself
// outside. A spent bomb is the sign of a hit.
TEST_F(PlayerHit, ABulletHitsOnlyWhenThePlayersCentreIsInsideItsRadius) {
    struct Case {
        float Distance;
        bool Hit;
    };
    const Case cases[] = {
        {6.5f, true },
        {7,    false},
        {0,    true }
    };
    for (const Case& c : cases) {
        Pools.EnemyBulletList.clear();
        Player.BombStock = 3;
        // A hit absorbed by a bomb leaves the player invincible, which would hide the result of
        // the next row.
        Player.PlayerInvincible = False16;
        AddBullet(ShipX - c.Distance, ShipY);
        UpdateCollisions();
        EXPECT_EQ(Player.BombStock, c.Hit ? 2 : 3) << c.Distance;
    }
}

TEST_F(PlayerHit, ABombAbsorbsTheFirstHitAndNoSecondHitCountsInTheSameFrame) {
    Player.BombStock = 2;
    Player.ScoreRate = 1000;
    Player.EnemyFireHold = 20;
    // Three bullets hit at the same spot, yet one bomb is spent: the first hit makes the player
    // invincible before the others are tested.
    for (int i = 0; i < 3; ++i) AddBullet(ShipX, ShipY);
    UpdateCollisions();
    EXPECT_EQ(Player.BombStock, 1);
    // A third of the rate above 100 is lost: (1000 - 100) / 3 = 300.
    EXPECT_EQ(Player.ScoreRate, 700); // 1000 - (900 / 3)
    EXPECT_EQ(Bomb.BombTimer, 40);
    EXPECT_EQ(Bomb.BombIsManual, 0);
    EXPECT_EQ(Player.EnemyFireHold, 80);
    EXPECT_EQ(EnemyBulletCount(), 0);
    EXPECT_EQ(BlastCount(), 3);
    EXPECT_TRUE(IsTrue(ScreenEffects.ScreenFlash));
    EXPECT_EQ(ScreenEffects.ShakeCounter, 20);
    EXPECT_TRUE(IsTrue(Player.PlayerInvincible));
    EXPECT_EQ(Player.MissCount, 0);
}

// Losing the ship does not change Lives yet. The count only decides whether a new ship or the end
// of the game is pending, and the life is taken later, when the next ship starts.
TEST_F(PlayerHit, WithoutBombsTheShipIsLost) {
    struct Case {
        int32_t Lives;
        bool Respawn, GameOver;
    };
    const Case cases[] = {
        {1, true,  false},
        {0, false, true }
    };
    for (const Case& c : cases) {
        // Called again to clear the last row's loss; otherwise MissCount would reach 2 and the
        // flags set by the first row would remain.
        SetUp();
        Player.Lives = c.Lives;
        Player.BombStock = 0;
        Player.ScoreRate = 101;
        CreatePlayerShot(100, 100, 24, ShotStraight, 32, 270, 3);
        AddBullet(ShipX, ShipY);
        UpdateCollisions();
        EXPECT_EQ(IsTrue(Player.RespawnPending), c.Respawn) << c.Lives;
        EXPECT_EQ(IsTrue(Player.GameOverPending), c.GameOver) << c.Lives;
        EXPECT_EQ(Player.MissCount, 1);
        EXPECT_EQ(Player.ScoreRate, 101);
        EXPECT_EQ(Player.Lives, c.Lives);
        EXPECT_EQ(Player.BombStock, 0);
        EXPECT_EQ(Pools.MyWeaponList[0].Damage, 0); // flies on harmlessly
        EXPECT_EQ(EnemyBulletCount(), 1);           // a lost ship leaves the bullets
        EXPECT_TRUE(IsTrue(Player.PlayerEntering)); // a new ship waits below the playfield
        EXPECT_FLOAT_EQ(Pools.MyShipList[0].Y, 481);
    }
}

TEST_F(PlayerHit, TheNextShipBooksALifeAndThreeBombsThenTheLastLossEndsTheGame) {
    Player.Lives = 1;
    Player.BombStock = 0;
    AddBullet(ShipX, ShipY);
    UpdateCollisions();
    // A lost ship leaves the bullets in place, so the old one is removed here to keep it out of
    // the second hit.
    Pools.EnemyBulletList.clear();
    // The life is taken and the three bombs are given when the wait ends, so stopping one update
    // earlier would still find Lives at 1.
    for (int i = 0; i < 42; ++i) UpdatePlayer(); // 41 frames waiting, then the start
    EXPECT_EQ(Player.Lives, 0);
    EXPECT_EQ(Player.BombStock, 3);
    while (IsTrue(Player.PlayerEntering)) UpdatePlayer();
    // The second loss needs the ship to have finished entering, no invincibility and no bombs,
    // since any of these would prevent it.
    Player.PlayerInvincible = False16;
    Player.BombStock = 0;
    const ShipRecord& ship = Pools.MyShipList[0];
    // The new ship has flown in and need not be at ShipX, ShipY, so the bullet is placed on its
    // actual centre.
    AddBullet(CenterX(ship), CenterY(ship));
    UpdateCollisions();
    EXPECT_TRUE(IsTrue(Player.GameOverPending));
    EXPECT_EQ(Player.MissCount, 2);
}

// Each round starts from a fresh SetUp and sets just one of the four blocks, so each must stop the
// hit by itself. Neither a bomb nor the bullet may be used up.
TEST_F(PlayerHit, NoHitWhileInvincibleEnteringIntangibleOrWithTheHitStepSwitchedOff) {
    for (int which = 0; which < 4; ++which) {
        SetUp();
        Player.BombStock = 3;
        if (which == 0) Player.PlayerInvincible = True16;
        if (which == 1) Player.PlayerEntering = True16;
        if (which == 2) Pools.MyShipList[0].Intangible = True16;
        if (which == 3) md::Collisions.PlayerHitSkipped = True16;
        AddBullet(ShipX, ShipY);
        UpdateCollisions();
        EXPECT_EQ(Player.BombStock, 3) << which;
        EXPECT_EQ(EnemyBulletCount(), 1) << which;
    }
}

} // namespace
