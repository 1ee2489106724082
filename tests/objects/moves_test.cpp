#include "game/objects/geometry.h"
#include "game/objects/moves.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace md;

namespace {

// A 20 x 20 ship centred on (cx, cy).
ShipRecord ShipAt(float cx, float cy) {
    ShipRecord s{};
    s.Width = 20;
    s.Height = 20;
    s.X = cx - 10;
    s.Y = cy - 10;
    return s;
}

} // namespace

TEST(Moves, MoveToPointFliesStraightAndSnapsOnArrival) {
    // Arriving in one step: speed beyond the distance snaps to the target on the first call.
    ShipRecord s = ShipAt(100, 100);
    EXPECT_EQ(MoveToPoint(s, 103, 104, 50, 0, 1, 2, 3), -1);
    EXPECT_EQ(CenterX(s), 103.0f);
    EXPECT_EQ(CenterY(s), 104.0f);
    EXPECT_EQ(s.Work[3], 5.0f);
    EXPECT_EQ(s.Work[0], 1.0f);

    // A longer flight: 30 px at 4 px a frame arrives on the eighth call, never before.
    s = ShipAt(0, 0);
    int calls = 0;
    while (MoveToPoint(s, 30, 0, 4, 4, 5, 6, 7) == 0) {
        ++calls;
        ASSERT_LT(calls, 20);
        EXPECT_NEAR(s.Heading, 0.0f, 1e-6f);
        EXPECT_EQ(s.Speed, 4.0f);
    }
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(CenterX(s), 30.0f);

    // Clearing the flag starts a new flight from wherever the ship is.
    s.Work[4] = 0;
    EXPECT_EQ(MoveToPoint(s, 30, 2, 4, 4, 5, 6, 7), -1);
    EXPECT_EQ(s.Work[5], 30.0f);
    EXPECT_EQ(CenterY(s), 2.0f);
}

TEST(Moves, TurnAndMoveTurnsByAtMostMaxTurn) {
    struct Case {
        const char* Name;
        float Heading, TargetX, TargetY;
        int32_t MaxTurn;
        float Expected, Tolerance;
    };
    // The ship sits at (100, 100); headings in degrees.
    // clang-format off
    const Case cases[] = {
        {"target exactly behind turns by +max", 180, 200, 100, 10, 190.0f, 0},
        {"small difference takes the target direction", 0, 200, 105, 10, 2.8624f, 1e-3f},
        {"left turn clamped", 0, 200, 0, 10, -10.0f, 0},
        {"right turn clamped", 0, 100, 200, 10, 10.0f, 0},
        {"wraps across 360", 350, 200, 100, 15, 0.0f, 1e-4f},
        {"difference of exactly -max is taken", 10, 200, 100, 10, 0.0f, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShipRecord s = ShipAt(100, 100);
        s.Heading = c.Heading;
        s.Speed = 2;
        TurnAndMove(s, c.TargetX, c.TargetY, c.MaxTurn);
        EXPECT_NEAR(s.Heading, c.Expected, c.Tolerance);
        EXPECT_NEAR(s.VX, 2 * CosDeg(s.Heading), 1e-6f);
        EXPECT_NEAR(CenterX(s), 100 + s.VX, 1e-4f);
        EXPECT_NEAR(CenterY(s), 100 + s.VY, 1e-4f);

        ShipRecord t = ShipAt(100, 100);
        t.Heading = c.Heading;
        TurnToward(t, c.TargetX, c.TargetY, c.MaxTurn);
        EXPECT_EQ(t.Heading, s.Heading);
        EXPECT_EQ(t.X, 90.0f); // TurnToward does not move
    }
}

TEST(Moves, WaveStepStopsOnlyPastTheLimit) {
    ShipRecord s = ShipAt(0, 0);
    int calls = 0;
    int16_t done = 0;
    while (!(done = WaveStep(s, 0, 2, 180, 5, 10, 1))) {
        ++calls;
        ASSERT_LT(calls, 100);
    }
    // 36 steps reach exactly 180 without ending; the 37th passes it and is clamped.
    EXPECT_EQ(calls, 36);
    EXPECT_EQ(s.Work[2], 180.0f);
    EXPECT_EQ(s.Y, -10.0f); // mode 1 moves only X

    // Negative step: ends once the phase drops below the limit.
    ShipRecord n = ShipAt(0, 0);
    n.Work[0] = 10;
    EXPECT_EQ(WaveStep(n, 90, 0, 0, -10, 4, 0), 0); // reaches 0 exactly
    EXPECT_EQ(WaveStep(n, 90, 0, 0, -10, 4, 0), -1);
    EXPECT_EQ(n.Work[0], 0.0f);

    // The displacement: amplitude x sin(phase) along the direction.
    struct ModeCase {
        int32_t Mode;
        float ExpectDX, ExpectDY;
    };
    const float swing = 10 * SinDeg(30);
    const ModeCase modes[] = {
        {0, swing * CosDeg(60), swing * SinDeg(60)},
        {1, swing * CosDeg(60), 0                 },
        {2, 0,                  swing * SinDeg(60)},
        {3, 0,                  0                 }
    };
    for (const ModeCase& m : modes) {
        SCOPED_TRACE(m.Mode);
        ShipRecord w{};
        w.Work[1] = 30;
        EXPECT_EQ(WaveStep(w, 60, 1, 360, 1, 10, m.Mode), 0);
        EXPECT_EQ(w.X, m.ExpectDX);
        EXPECT_EQ(w.Y, m.ExpectDY);
        EXPECT_EQ(w.Work[1], 31.0f);
    }
}

TEST(Moves, ChaseStepAcceleratesAndCapsTheSpeed) {
    ShipRecord s = ShipAt(0, 0);
    s.Speed = 1; // the acceleration
    EXPECT_EQ(ChaseStep(s, 100, 0, 3), 0);
    EXPECT_NEAR(s.VX, 1.0f, 1e-6f);
    ChaseStep(s, 100, 0, 3);
    ChaseStep(s, 100, 0, 3);
    ChaseStep(s, 100, 0, 3);
    EXPECT_NEAR(s.VX, 3.0f, 1e-5f); // capped at the limit
    EXPECT_NEAR(CenterX(s), 1 + 2 + 3 + 3, 1e-4f);
    // Near the target the limit shrinks to the distance and the step reports arrival.
    ShipRecord n = ShipAt(0, 0);
    n.Speed = 1;
    EXPECT_EQ(ChaseStep(n, 2, 0, 10), -1);
    EXPECT_NEAR(CenterX(n), 1.0f, 1e-5f);
}

TEST(Moves, SetMotionAndSetGuns) {
    ShipRecord s{};
    s.State = {1, 2, 3, 4, 5};
    SetMotion(s, 7, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(s.Pattern, 7);
    EXPECT_EQ(s.Work[7], 8.0f);
    EXPECT_EQ(s.State, (std::array<int32_t, 5>{}));

    SetGuns(s, {-1, 0, -1, 0, 0}, {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, "S");
    EXPECT_EQ(s.GunOn[2], -1);
    EXPECT_EQ(s.GunPattern[4], 5);
    EXPECT_EQ(s.GunCounter, (std::array<int32_t, 5>{10, 20, 30, 40, 50}));
    SetGuns(s, {}, {}, {10, 20, 30, 40, 50}, "X");
    EXPECT_EQ(s.GunCounter, (std::array<int32_t, 5>{}));

    // "R": one draw per slot, in slot order.
    ReseedRandom(-1234);
    SetGuns(s, {}, {}, {10, 20, 30, 40, 50}, "R");
    ReseedRandom(-1234);
    for (int i = 0; i < 5; ++i) {
        const int32_t period = 10 * (i + 1);
        EXPECT_EQ(s.GunCounter[static_cast<size_t>(i)], static_cast<int32_t>(std::floor(Rnd() * period)));
    }
}

TEST(Moves, FindEnemyBySerial) {
    ResetPools();
    int32_t index = -5;
    EXPECT_EQ(FindEnemyBySerial(3, index), 0);
    EXPECT_EQ(index, 0);

    const int32_t serials[] = {4, 3, 3};
    const int32_t hp[] = {10, 0, 10};
    for (int i = 0; i < 3; ++i) {
        ShipRecord& e = AppendSlot(Pools.EnemyShipList);
        e.Serial = serials[i];
        e.HitPoints = hp[i];
    }
    Pools.EnemyShipList[0].Dead = -1; // dead records still count
    EXPECT_EQ(FindEnemyBySerial(4, index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindEnemyBySerial(3, index), 2); // the first match decides
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindEnemyBySerial(9, index), 0);
    EXPECT_EQ(index, 3);
    ResetPools();
}
