// Bombs: the button, the two rings of harmless shots, the ten frames of random damage and
// explosions of a manual bomb, and the automatic bomb that only shows the rings.
#include "playfield_fixture.h"

#include "game/player/bomb.h"
#include "game/player/player_shots.h"
#include "game/session/screen_effects.h"

#include <cmath>

namespace {

using namespace md;
using playtest::PlayfieldTest;

class Bombs : public PlayfieldTest {
  protected:
    void SetUp() override {
        PlayfieldTest::SetUp();
        Player.BombStock = 3;
    }
};

TEST_F(Bombs, TheButtonSpendsABombAndClearsTheBulletsAtOnce) {
    AddBullet(50, 50);
    AddBullet(60, 60);
    Input.InputBomb = True16;
    UpdateBomb();
    EXPECT_EQ(Player.BombStock, 2);
    EXPECT_EQ(Bomb.BombTimer, 40);
    EXPECT_EQ(Bomb.BombIsManual, 1);
    EXPECT_EQ(Player.EnemyFireHold, 80);
    EXPECT_EQ(EnemyBulletCount(), 0);
    EXPECT_EQ(BlastCount(), 2); // each bullet became a small explosion
    EXPECT_TRUE(IsTrue(ScreenEffects.ScreenFlash));
    EXPECT_EQ(ScreenEffects.ShakeCounter, 30);
    EXPECT_EQ(MyWeaponCount(), 0); // nothing more on the frame it is fired
}

TEST_F(Bombs, RingsOf90HarmlessShotsAtFrames40And35AndTheButtonIsIgnoredMeanwhile) {
    Input.InputBomb = True16;
    UpdateBomb();
    for (int timer = 40; timer >= 1; --timer) {
        UpdateBomb(); // the button stays held
        const int rings = timer <= 35 ? 2 : 1;
        ASSERT_EQ(MyWeaponCount(), 90 * rings) << timer;
        EXPECT_EQ(Bomb.BombTimer, timer - 1);
    }
    EXPECT_EQ(Player.BombStock, 2);
    for (size_t i = 0; i < 180; ++i) {
        const CharacterRecord& s = Pools.MyWeaponList[i];
        const size_t k = i % 90, pair = k / 2, side = k % 2;
        EXPECT_EQ(s.Damage, 0);
        EXPECT_EQ(s.TemplateId, 26);
        EXPECT_EQ(s.Behaviour, ShotStraight);
        EXPECT_FLOAT_EQ(s.Heading, static_cast<float>(8 * pair + 4 * side)) << i;
        EXPECT_FLOAT_EQ(s.Speed, k % 2 == 0 ? 60.0f : 65.0f) << i;
        EXPECT_FLOAT_EQ(s.X, playtest::ShipX - 16) << i;
    }
    UpdateBomb(); // the timer stays at 0; the held button fires the next bomb only now
    EXPECT_EQ(Player.BombStock, 1);
}

TEST_F(Bombs, NoStockNoBomb) {
    Player.BombStock = 0;
    AddBullet(50, 50);
    Input.InputBomb = True16;
    UpdateBomb();
    EXPECT_EQ(Bomb.BombTimer, 0);
    EXPECT_EQ(EnemyBulletCount(), 1);
    EXPECT_FALSE(IsTrue(ScreenEffects.ScreenFlash));
}

TEST_F(Bombs, AManualBombDamagesHittableEnemiesForTenFramesAndScattersExplosions) {
    AddEnemy(100, 100, 1000);
    AddEnemy(200, 100, 1000).Intangible = True16;
    AddEnemy(200, 200, 0);
    const ShipRecord& target = Pools.EnemyShipList[0];
    Bomb.BombTimer = 40;
    Bomb.BombIsManual = 1;
    int32_t hp = 1000;
    for (int frame = 0; frame < 10; ++frame) {
        // One draw for the one hittable enemy, then 3 large explosions and 15 sparks of four
        // draws each, every explosion drawing its blink phase after them.
        const std::vector<float> r = NextDraws(91);
        const int32_t blastsBefore = BlastCount();
        UpdateBomb();
        hp -= static_cast<int32_t>(std::floor(r[0] * 7));
        EXPECT_EQ(target.HitPoints, hp) << frame;
        ASSERT_EQ(BlastCount(), blastsBefore + 18);
        for (int k = 0; k < 18; ++k) {
            const CharacterRecord& b = Pools.BlastList[static_cast<size_t>(blastsBefore + k)];
            const float* d = &r[static_cast<size_t>(1 + 5 * k)];
            const bool large = k < 3;
            EXPECT_EQ(b.TemplateId, large ? 37 : 36);
            EXPECT_FLOAT_EQ(b.X, d[0] * 360 - (large ? 32 : 16)) << frame << " " << k;
            EXPECT_FLOAT_EQ(b.Y, d[1] * 480 - (large ? 32 : 16));
            EXPECT_FLOAT_EQ(b.Heading, d[2] * 360);
            EXPECT_FLOAT_EQ(b.Speed, large ? 1.0f : 2.0f);
            EXPECT_EQ(b.FrameDelay, static_cast<int32_t>(std::floor(d[3] * 2)) + (large ? 3 : 1));
            EXPECT_EQ(b.Blink, std::floor(d[4] * 5));
        }
    }
    EXPECT_EQ(Pools.EnemyShipList[1].HitPoints, 1000);
    EXPECT_EQ(Pools.EnemyShipList[2].HitPoints, 0);
    const RandomGenerator before = Random.Game;
    UpdateBomb(); // frame 30: over
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(target.HitPoints, hp);
}

TEST_F(Bombs, TheAutomaticBombShowsOnlyTheRings) {
    AddEnemy(100, 100, 1000);
    Bomb.BombTimer = 40;
    Bomb.BombIsManual = 0;
    const RandomGenerator before = Random.Game;
    for (int i = 0; i < 40; ++i) UpdateBomb();
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(MyWeaponCount(), 180);
    EXPECT_EQ(BlastCount(), 0);
    EXPECT_EQ(Pools.EnemyShipList[0].HitPoints, 1000);
    EXPECT_EQ(Bomb.BombTimer, 0);
}

} // namespace
