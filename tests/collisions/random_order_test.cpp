// The random draws of one scripted frame with a bomb, a hit, a graze and a hit absorbed by a
// bomb, against the order the game's rules give for them. Replays keep only the seed and the
// input, so a draw made out of turn changes every later frame.
#include "playfield_fixture.h"

#include "game/collisions/collisions.h"
#include "game/player/bomb.h"
#include "game/player/player_shots.h"

#include <cmath>
#include <map>
#include <string>

namespace {

using namespace md;
using playtest::PlayfieldTest;
using playtest::ShipX;
using playtest::ShipY;

// The frame's draws in order: the bomb step first, then the collision pass.
struct Use {
    const char* What;
    int Count;
};
constexpr Use DrawOrder[] = {
    {"bomb damage to the one enemy",                      1 },
    {"bomb: 3 large explosions, x y heading delay blink", 15},
    {"bomb: 15 sparks, x y heading delay blink",          75},
    {"hit explosion x y heading",                         3 },
    {"hit explosion blink",                               1 },
    {"graze of bullet 0: speed, heading of two shots",    4 },
    {"graze of bullet 1: speed, heading of two shots",    4 },
    {"absorbing bomb: blink of each cancelled bullet",    2 },
};

class RandomOrder : public PlayfieldTest {};

TEST_F(RandomOrder, AFrameWithABombAHitAGrazeAndAnAbsorbedHitDrawsInTheDesignedOrder) {
    std::map<std::string, int> start;
    int total = 0;
    for (const Use& u : DrawOrder) {
        start[u.What] = total;
        total += u.Count;
    }
    ShipRecord& enemy = AddEnemy(40, 100, 100);
    CreatePlayerShot(72, 132, 24, ShotStraight, 32, 270, 3);
    AddBullet(ShipX + 20, ShipY); // grazes
    AddBullet(ShipX, ShipY);      // grazes and hits
    Player.BombStock = 2;
    Bomb.BombTimer = 40; // a manual bomb in its first frame
    Bomb.BombIsManual = 1;
    const std::vector<float> d = NextDraws(total);
    const RandomGenerator before = Random.Game;

    UpdateBomb();
    UpdateCollisions();

    EXPECT_EQ(DrawsSince(before), total);
    EXPECT_EQ(enemy.HitPoints, 100 - static_cast<int32_t>(std::floor(d[0] * 7)) - 3);
    ASSERT_EQ(BlastCount(), 18 + 1 + 2);
    const std::vector<CharacterRecord>& blasts = Pools.BlastList;
    for (int k = 0; k < 18; ++k) {
        const float* r = &d[1 + 5 * static_cast<size_t>(k)];
        EXPECT_FLOAT_EQ(blasts[static_cast<size_t>(k)].Heading, r[2] * 360) << k;
        EXPECT_EQ(blasts[static_cast<size_t>(k)].Blink, std::floor(r[4] * 5)) << k;
    }
    const int hit = start["hit explosion x y heading"];
    const CharacterRecord& h = blasts[18];
    EXPECT_FLOAT_EQ(h.X + 16, 72 + 10 - 20 * d[static_cast<size_t>(hit)]);
    EXPECT_FLOAT_EQ(h.Y + 16, 132 + 10 - 20 * d[static_cast<size_t>(hit + 1)]);
    EXPECT_FLOAT_EQ(h.Heading, 275 - 10 * d[static_cast<size_t>(hit + 2)]);
    EXPECT_EQ(h.Blink, std::floor(d[static_cast<size_t>(start["hit explosion blink"])] * 5));

    // The shot, the bomb ring of 90, then the four homing shots of the graze.
    ASSERT_EQ(MyWeaponCount(), 1 + 90 + 4);
    const int graze = start["graze of bullet 0: speed, heading of two shots"];
    for (int k = 0; k < 4; ++k) {
        const CharacterRecord& s = Pools.MyWeaponList[91 + static_cast<size_t>(k)];
        const float a = k < 2 ? 0.0f : AngleTo(ShipX, ShipY, ShipX, ShipY);
        EXPECT_FLOAT_EQ(s.Speed, 15 + 3 * d[static_cast<size_t>(graze + 2 * k)]) << k;
        EXPECT_FLOAT_EQ(s.Heading, a - 20 + 40 * d[static_cast<size_t>(graze + 2 * k + 1)]) << k;
    }
    const int cancelled = start["absorbing bomb: blink of each cancelled bullet"];
    EXPECT_EQ(blasts[19].Blink, std::floor(d[static_cast<size_t>(cancelled)] * 5));
    EXPECT_EQ(blasts[20].Blink, std::floor(d[static_cast<size_t>(cancelled + 1)] * 5));
    EXPECT_FLOAT_EQ(blasts[19].X + 16, ShipX + 20);
    EXPECT_EQ(Player.BombStock, 1);
}

} // namespace
