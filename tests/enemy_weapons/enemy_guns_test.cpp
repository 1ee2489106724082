#include "weapons_fixture.h"

#include "game/bool16.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/session/player_state.h"

#include <gtest/gtest.h>

#include <vector>

using namespace md;
using weaponstest::AddGunship;
using weaponstest::WeaponsTest;

TEST_F(WeaponsTest, BulletPatternsFireOnlyFromTheUpperPlayfield) {
    struct Case {
        float X, Y;
        bool Fires;
    };
    const Case cases[] = {
        {180,    0,      true },
        {0,      100,    true },
        {360,    287.9f, true },
        {180,    288,    false},
        {180,    300,    false},
        {180,    -0.1f,  false},
        {-0.1f,  100,    false},
        {360.1f, 100,    false},
    };
    for (const Case& c : cases) {
        ResetPools();
        FireEnemyWeapon(39, c.X, c.Y);
        EXPECT_EQ(EnemyBulletCount(), c.Fires ? 1 : 0) << c.X << ", " << c.Y;
    }
}

TEST_F(WeaponsTest, TheFireHoldSuppressesBulletPatternsUntilItHasCountedDown) {
    struct Case {
        const char* Cause;
        int32_t Hold;
        bool SetBeforeTheCount; // the ship's arrival comes before the bullets' update, a bomb after
        int32_t FirstShotFrame; // frame of the first bullet, the frame of the cause being 1
    };
    const Case cases[] = {
        {"arrival", 80, true,  80},
        {"bomb",    80, false, 81},
        {"one",     1,  true,  1 },
    };
    for (const Case& c : cases) {
        ResetPools();
        Player.EnemyFireHold = 0;
        ShipRecord& e = AddGunship(180, 100);
        e.GunOn[0] = True16;
        e.GunPattern[0] = 39;
        e.GunPeriod[0] = -1; // fires at every chance
        int32_t first = 0;
        for (int32_t frame = 1; frame <= 200 && first == 0; ++frame) {
            if (frame == 1 && c.SetBeforeTheCount) Player.EnemyFireHold = c.Hold;
            UpdateEnemyBullets();
            FireEnemyGuns();
            if (frame == 1 && !c.SetBeforeTheCount) {
                Player.EnemyFireHold = c.Hold;
                Pools.EnemyBulletList.clear(); // the bomb cancels what the guns fired
            }
            if (EnemyBulletCount() > 0) first = frame;
        }
        EXPECT_EQ(first, c.FirstShotFrame) << c.Cause;
    }
    // While a ship flies in the hold is 9999999: it never runs out during a stage.
    Player.EnemyFireHold = 9999999;
    for (int32_t i = 0; i < 1000; ++i) UpdateEnemyBullets();
    EXPECT_EQ(Player.EnemyFireHold, 9998999);
    Player.EnemyFireHold = 0;
    UpdateEnemyBullets();
    EXPECT_EQ(Player.EnemyFireHold, 0);
}

TEST_F(WeaponsTest, GunsFireWhenTheirPeriodHasElapsedFromTheirTemplatePosition) {
    ShipRecord& e = AddGunship(180, 100);
    e.GunOn = {True16, True16, False16, False16, False16};
    e.GunPattern = {39, 40, 39, 39, 39};
    e.GunPeriod = {2, 0, 0, 0, 0};
    e.GunCounter = {0, 0, 0, 0, 0};
    // Slot 0 fires once its counter has passed 2: on steps 4 and 7; slot 1 on every step but the
    // first; slots 2..4 are off and keep their counters.
    std::vector<int32_t> bullets;
    for (int32_t step = 1; step <= 6; ++step) {
        FireEnemyGuns();
        bullets.push_back(EnemyBulletCount());
    }
    EXPECT_EQ(bullets, (std::vector<int32_t>{0, 1, 2, 4, 5, 6}));
    const ShipRecord& s = Pools.EnemyShipList[0];
    EXPECT_EQ(s.GunCounter, (std::array<int32_t, 5>{3, 1, 0, 0, 0}));
    // Slot 0's first bullet: pattern 39 aimed at the player from (180, 117); slot 1's pattern 40
    // flies along the enemy's heading from (158, 131).
    const CharacterRecord& aimed = Pools.EnemyBulletList[2];
    EXPECT_EQ(ShotCenterX(aimed), 180);
    EXPECT_EQ(ShotCenterY(aimed), 117);
    EXPECT_NEAR(aimed.Heading, AngleTo(180, 117, 200, 200), 1e-4);
    const CharacterRecord& ahead = Pools.EnemyBulletList[0];
    EXPECT_EQ(ShotCenterX(ahead), 158);
    EXPECT_EQ(ShotCenterY(ahead), 131);
    EXPECT_EQ(ahead.Heading, 90);
    EXPECT_EQ(FireContext.FireSerial, 7);
    EXPECT_EQ(FireContext.FireGun, 1); // the last to fire
    EXPECT_EQ(FireContext.FireAngle, 90);
}

TEST_F(WeaponsTest, HeldDeadOrDestroyedEnemiesNeitherFireNorCount) {
    struct Case {
        const char* What;
        int16_t GunsHeld, Dead;
        int32_t HitPoints;
    };
    const Case cases[] = {
        {"guns held", True16,  False16, 10      },
        {"dead",      False16, True16,  10      },
        {"no hp",     False16, False16, 0       },
        {"destroyed", False16, False16, -9999999},
    };
    for (const Case& c : cases) {
        ResetPools();
        ShipRecord& e = AddGunship(180, 100);
        e.GunOn[0] = True16;
        e.GunPattern[0] = 39;
        e.GunCounter[0] = 5;
        e.GunsHeld = c.GunsHeld;
        e.Dead = c.Dead;
        e.HitPoints = c.HitPoints;
        FireEnemyGuns();
        EXPECT_EQ(EnemyBulletCount(), 0) << c.What;
        EXPECT_EQ(Pools.EnemyShipList[0].GunCounter[0], 5) << c.What;
    }
}
