// The passes over every pool: the standard motion step, the animation pass and the star field.
#include "game_fixture.h"

#include "game/objects/motion.h"
#include "game/objects/random.h"

#include <cmath>

namespace {

using namespace md;

// The rows test both sides of each edge. A 10 wide record at x 350 moved by 10 starts exactly at
// 360 and stays, while 10.5 puts it at 360.5 and kills it. The comparison is therefore strict.
TEST(StandardMotion, MovesThenKillsOnlyWhatLiesWhollyOutsideThePlayfield) {
    // clang-format off
    struct Row { float X, Y, VX, VY; bool Dead; };
    const Row rows[] = {
        {  0,   0, -10,   0, false}, // right edge at x 0: touching stays
        {  0,   0, -10.5f, 0, true},
        {350,   0,  10,   0, false}, // left edge at 360
        {350,   0,  10.5f, 0, true},
        {  0,   0,   0, -20, false}, // bottom edge at y 0 (20 high)
        {  0,   0,   0, -21, true},
        {  0, 470,   0,  10, false},
        {  0, 470,   0,  11, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        CharacterRecord r{};
        r.Width = 10;
        r.Height = 20;
        r.X = row.X;
        r.Y = row.Y;
        r.VX = row.VX;
        r.VY = row.VY;
        MoveStandard(r);
        // The position is stepped even when the move kills the record. Every value in the rows is
        // exact in binary, so plain equality holds.
        EXPECT_EQ(r.X, row.X + row.VX);
        EXPECT_EQ(r.Y, row.Y + row.VY);
        EXPECT_EQ(IsTrue(r.Dead), row.Dead) << row.X << "," << row.Y << " by " << row.VX << "," << row.VY;
    }
}

TEST(AnimationPass, StepsEveryRecordOfEveryPoolOnce) {
    // Pools is global, so it is emptied here and again at the end to keep these records out of
    // other tests.
    Pools = PoolState{};
    CharacterRecord looping{};
    looping.AnimType = 0;
    looping.LastFrame = 3;
    looping.AnimCounter = 1; // FrameDelay 0: the frame advances on this step
    for (auto* pool : {&Pools.MyWeaponList, &Pools.EnemyBulletList, &Pools.ItemList, &Pools.BlastList,
                       &Pools.FlashList, &Pools.DebrisList})
        pool->assign(2, looping);
    ShipRecord ship{};
    ship.AnimType = 0;
    ship.LastFrame = 3;
    ship.AnimCounter = 1;
    Pools.MyShipList.assign(4, ship);
    Pools.EnemyShipList.assign(3, ship);
    AnimateAll();
    // Frame started at 0, so a record the pass skipped would still read 0. LastFrame 3 keeps this
    // step short of the cycle's end.
    for (const ShipRecord& r : Pools.MyShipList) EXPECT_EQ(r.Frame, 1);
    for (const ShipRecord& r : Pools.EnemyShipList) EXPECT_EQ(r.Frame, 1);
    for (auto* pool : {&Pools.MyWeaponList, &Pools.EnemyBulletList, &Pools.ItemList, &Pools.BlastList,
                       &Pools.FlashList, &Pools.DebrisList})
        for (const CharacterRecord& r : *pool) EXPECT_EQ(r.Frame, 1);
    Pools = PoolState{};
}

TEST(StarField, ResetAndUpdateDrawInTheirOrderAndRestartAtTheTop) {
    gametest::ResetGameState();
    ReseedRandom(-42);
    ResetStars();
    // This generator shares the game's seed, so it predicts each draw as long as both sides draw
    // equally often and in the same order.
    RandomGenerator g;
    SeedGenerator(g, -42);
    ASSERT_EQ(Stars.StarList.size(), 100u);
    for (const Star& s : Stars.StarList) {
        // Draws of 0.5 would give speed 5.5, x 179, y 239 and colour 2.
        const float speed = NextFloat(g) * 7 + 2;
        const float x = std::floor(NextFloat(g) * 364) - 3;
        const float y = std::floor(NextFloat(g) * 484) - 3;
        const int32_t colour = static_cast<int32_t>(std::floor(NextFloat(g) * 4));
        ASSERT_EQ(s.Speed, speed);
        ASSERT_EQ(s.X, x);
        ASSERT_EQ(s.Y, y);
        ASSERT_EQ(s.Colour, colour);
    }
    // A star falls (ScrollSpeed / 5 + 1) x its speed; past 480 it restarts at y -3 (three draws).
    Stars.StarList = {
        Star{10, 100, 4, 1},
        Star{20, 479, 2, 3}
    };
    // The factor is 10 / 5 + 1 = 3. The first star falls 12, from 100 to 112, and the second falls
    // 6, from 479 to 485, and restarts.
    ScreenEffects.ScrollSpeed = 10;
    UpdateStars();
    EXPECT_EQ(Stars.StarList[0].Y, 112.0f);
    const Star& restarted = Stars.StarList[1];
    EXPECT_EQ(restarted.Y, -3.0f);
    EXPECT_EQ(restarted.Speed, NextFloat(g) * 7 + 2);
    EXPECT_EQ(restarted.X, std::floor(NextFloat(g) * 364) - 3);
    EXPECT_EQ(restarted.Colour, static_cast<int32_t>(std::floor(NextFloat(g) * 4)));
    // Equal next draws prove that the update took exactly three numbers, none of them for the star
    // that only fell.
    EXPECT_EQ(Rnd(), NextFloat(g));
}

} // namespace
