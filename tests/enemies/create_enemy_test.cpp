/*
 * Spawns enemies and compares the records left behind with hand-written values, at two levels.
 * SpawnEnemy places one ship from explicit arguments, while CreateEnemy looks up a design by type,
 * variant and lap level, and may add a whole group with entries in the pattern list. Ships are
 * read back by index in creation order, so a group's main ship is at 0 and its parts follow. Tests
 * that loop over cases call ResetPools first to bring each new ship back to index 0.
 */
#include "enemy_fixture.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/session/game_flow.h"

#include <array>

using namespace md;
using enemytest::EnemyTest;

namespace {

using CreateEnemyTest = EnemyTest;
using Slots16 = std::array<int16_t, 5>;
using Slots32 = std::array<int32_t, 5>;
constexpr int16_t T = True16;

} // namespace

// The coordinate along the entry edge is the sprite's centre, so half of 64 is taken off before
// rounding: 100.5 - 32 = 68.5 gives 68. On the right edge 24.4 - 32 = -7.6 gives -8, where cutting
// off the fraction would give -7.
TEST_F(CreateEnemyTest, EntrySidesPutTheSpriteOnThePlayfieldsEdge) {
    struct Case {
        int32_t Entry;
        float X, Y;
        float ExpectX, ExpectY;
    };
    // Template 7 is 64 x 64; Int rounds down.
    const Case cases[] = {
        {EntryTop,     324,    0,     292, -64},
        {EntryBottom,  100.5f, 0,     68,  480},
        {EntryLeft,    0,      24,    -64, -8 },
        {EntryRight,   0,      24.4f, 360, -8 },
        {EntryCentred, 10,     20,    -22, -12},
    };
    for (const Case& c : cases) {
        ResetPools();
        SpawnEnemy(c.X, c.Y, c.Entry, 7, 1, -97, 200, 1, {}, {}, {}, "");
        EXPECT_EQ(Enemy(0).X, c.ExpectX) << "entry " << c.Entry;
        EXPECT_EQ(Enemy(0).Y, c.ExpectY) << "entry " << c.Entry;
        Enemy(0).State[0] = 1; // a pattern 1 enemy that does not move
        UpdateEnemyShips();
        // The sprite only touches the playfield here, for example X = -64 with a width of 64.
        // Removal needs it to be past the edge, otherwise every enemy would vanish on its first
        // update.
        EXPECT_FALSE(IsTrue(Enemy(0).Dead)) << "on the edge it stays, entry " << c.Entry;
    }
}

// Score is ten points per hit point, so 800 hit points give 8000.
TEST_F(CreateEnemyTest, SpawnEnemyGivesSerialsScoreAndHeldGuns) {
    SpawnEnemy(180, 0, EntryTop, 16, -74, -96, 800, 1, {T, T, 0, 0, 0}, {20, 7, 0, 0, 0}, {200, 80, 0, 0, 0},
               "S");
    SpawnEnemy(180, 0, EntryTop, 3, -72, -99, 9, 2, {T, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, {300, 0, 0, 0, 0},
               "R");
    const ShipRecord& a = Enemy(0);
    const ShipRecord& b = Enemy(1);
    EXPECT_EQ(a.Serial, 1);
    EXPECT_EQ(b.Serial, 2);
    EXPECT_EQ(a.ScoreValue, 8000);
    EXPECT_EQ(a.MaxHitPoints, 800);
    EXPECT_EQ(a.GunCounter, (Slots32{200, 80, 0, 0, 0})) << "start S: every counter at its period";
    // The start phase is drawn at random, so only its range can be checked: from 0 up to but not
    // including the period of 300.
    EXPECT_GE(b.GunCounter[0], 0);
    EXPECT_LT(b.GunCounter[0], 300) << "start R: a random phase";
    for (const ShipRecord* e : {&a, &b}) {
        // A new ship can neither be hit nor fire until its movement pattern clears these two
        // flags, which some patterns do on the first update and others only after a long entry.
        EXPECT_TRUE(IsTrue(e->Intangible));
        EXPECT_TRUE(IsTrue(e->GunsHeld));
        EXPECT_EQ(e->HitWidth, e->Width) << "the hit box comes from the template";
    }
}

TEST_F(CreateEnemyTest, DesignRowsFollowTheLapLevel) {
    struct Case {
        int32_t Type, Variant, Lap;
        int32_t Template, Pattern, Death, HitPoints, Layer;
        Slots16 On;
        // A slot's pattern and period are filled in even when its gun is off. Type -80 carries gun
        // pattern 1 with period 160 at both lap levels, and the higher level only switches that
        // slot on.
        Slots32 GunPattern, Period;
    };
    // Pairs of rows that differ only in lap level show what a lap changes: type 1 shortens its
    // period from 40 to 30, type -76 from 70 to 35, and type -88 goes from 19 to 15 and turns on
    // two more guns.
    const Case cases[] = {
        {1,   1, 0, 7,  1,   -97, 200, 1, {T, 0, 0, 0, 0}, {31, 0, 0, 0, 0},      {40, 0, 0, 0, 0}          },
        {1,   1, 1, 7,  1,   -97, 200, 1, {T, 0, 0, 0, 0}, {31, 0, 0, 0, 0},      {30, 0, 0, 0, 0}          },
        {-76, 0, 0, 5,  -76, -99, 18,  2, {T, 0, 0, 0, 0}, {41, 0, 0, 0, 0},      {70, 0, 0, 0, 0}          },
        {-76, 0, 1, 5,  -76, -99, 18,  2, {T, 0, 0, 0, 0}, {41, 0, 0, 0, 0},      {35, 0, 0, 0, 0}          },
        {-80, 0, 0, 5,  -80, -99, 18,  2, {T, 0, 0, 0, 0}, {43, 1, 0, 0, 0},      {100, 160, 0, 0, 0}       },
        {-80, 0, 1, 5,  -80, -99, 18,  2, {T, T, 0, 0, 0}, {43, 1, 0, 0, 0},      {100, 160, 0, 0, 0}       },
        {-88,
         0,      0,
         14,            -88,
         -96,
         800,                          0,
         {T, T, T, 0, 0},
         {87, 19, 19, 19, 19},
         {19, GunOnce, GunOnce, GunOnce, GunOnce}                                                           },
        {-88,
         0,      1,
         14,            -88,
         -96,
         800,                          0,
         {T, T, T, T, T},
         {87, 19, 19, 19, 19},
         {15, GunOnce, GunOnce, GunOnce, GunOnce}                                                           },
        {-79, 3, 0, 4,  -79, -99, 6,   0, {0, 0, 0, 0, 0}, {44, 101, 43, 45, 43}, {400, 500, 400, 1200, 300}},
        {-90, 4, 1, 14, -90, -96, 350, 0, {0, 0, 0, T, T}, {0, 2, 2, 51, 51},     {0, 60, 60, 30, 30}       },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << "/" << c.Variant << " lap level " << c.Lap);
        ResetPools();
        // The lap level must be set before the ship is created, because the guns and periods are
        // chosen at creation.
        GameFlow.LapLevel = c.Lap;
        CreateEnemy(c.Type, c.Variant, 180, 0, EntryTop);
        ASSERT_EQ(EnemyShipCount(), 1);
        const ShipRecord& e = Enemy(0);
        EXPECT_EQ(e.TemplateId, c.Template);
        EXPECT_EQ(e.Pattern, c.Pattern);
        EXPECT_EQ(e.DeathPattern, c.Death);
        EXPECT_EQ(e.HitPoints, c.HitPoints);
        EXPECT_EQ(e.Layer, c.Layer);
        EXPECT_EQ(e.GunOn, c.On);
        EXPECT_EQ(e.GunPattern, c.GunPattern);
        EXPECT_EQ(e.GunPeriod, c.Period);
    }
}

TEST_F(CreateEnemyTest, ThenColumnCopiesSpawnArgumentsAndSetsCounters) {
    // These values are shared by all the creations below, and each design decides where they go:
    // SpawnArg1 lands in Work[2] of the ring member, Work[0] of the second ship and Work[1] of the
    // third.
    Enemies.SpawnArg1 = 11;
    Enemies.SpawnArg2 = 250;
    Enemies.SpawnArgN = 240;
    CreateEnemy(-76, 0, 90, 96, EntryTop);
    CreateEnemy(-81, 1, 0, 288, EntryLeft);
    CreateEnemy(-90, 3, 67.5f, 0, EntryTop);
    CreateEnemy(-88, 1, 360, 0, EntryTop);
    CreateEnemy(-80, 1, 0, 50, EntryRight);
    CreateEnemy(-79, 0, 0, 0, EntryTop);
    const ShipRecord& ring = Enemy(0);
    EXPECT_EQ((std::array<float, 4>{ring.Work[0], ring.Work[1], ring.Work[2], ring.Work[3]}),
              (std::array<float, 4>{90, 96, 11, 250}));
    // Ring members start on a circle wide enough to lie outside the playfield, so without this
    // flag the limit check would remove them.
    EXPECT_TRUE(IsTrue(ring.StayOffscreen));
    // The last two counters are 80 and 120 short of 9999999, which staggers the slots.
    EXPECT_EQ(Enemy(1).GunCounter, (Slots32{9999999, 50, 100, 9999919, 9999879}));
    EXPECT_EQ(Enemy(1).Work[0], 11);
    EXPECT_EQ(Enemy(2).Work[1], 11);
    EXPECT_EQ(Enemy(2).Work[2], 240);
    EXPECT_EQ(Enemy(2).GunCounter[1], 15);
    EXPECT_EQ(Enemy(3).Work[0], 300);
    EXPECT_EQ(Enemy(3).GunCounter, (Slots32{9999899, 9999999, 9999799, GunOnce, GunOnce}));
    // The start is random within 30 values, 9999960 to 9999989, both ends included.
    EXPECT_GE(Enemy(4).GunCounter[0], 9999989 - 29);
    EXPECT_LE(Enemy(4).GunCounter[0], 9999989);
    EXPECT_EQ(Enemy(5).AnimType, 1);
    EXPECT_TRUE(IsTrue(Enemy(5).StayOffscreen));
}

TEST_F(CreateEnemyTest, LeaderGroupIsALeaderAndFiveHeldSatellites) {
    CreateEnemy(-73, 0, 180, 0, EntryTop);
    ASSERT_EQ(EnemyShipCount(), 6);
    const ShipRecord& leader = Enemy(0);
    EXPECT_EQ(leader.HitPoints, 300);
    EXPECT_EQ(leader.MaxHitPoints, 300);
    // The hit points are raised to 300 after the spawn; a score worked out from those would be
    // 3000.
    EXPECT_EQ(leader.ScoreValue, 600) << "the score of the 60 hit points it was spawned with";
    EXPECT_EQ(leader.DeathPattern, -97);
    EXPECT_EQ(leader.GunPattern[0], 82);
    EXPECT_EQ(leader.GunPeriod[0], 50);
    // Offsets 42 and 84 px at -150 and 150 degrees, the fifth at (-72.75, 0).
    const float distance[5] = {42, 42, 84, 84, 72.746f};
    // Angles are stored as positive degrees, so the offset at -150 is expected as 210.
    const float angle[5] = {210, 150, 210, 150, 180};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const ShipRecord& s = Enemy(k);
        EXPECT_EQ(s.Pattern, -2);
        // Satellites find their leader by serial, not by list index, and Work holds floats, hence
        // the cast.
        EXPECT_EQ(s.Work[0], static_cast<float>(leader.Serial));
        EXPECT_NEAR(s.Work[1], distance[k - 1], 0.001);
        EXPECT_NEAR(s.Work[2], angle[k - 1], 0.001);
        EXPECT_EQ(s.Work[3], 11);
        EXPECT_EQ(s.Work[5], 5);
        // This is the movement pattern the satellite switches to once its leader is destroyed.
        EXPECT_EQ(s.State[2], -75);
        EXPECT_EQ(s.Speed, 1);
        EXPECT_TRUE(IsTrue(s.GunsHeld));
    }
}

TEST_F(CreateEnemyTest, LargeShipGroupHasTwoScorelessPartsAndThreeLinks) {
    CreateEnemy(-90, 2, 180, 0, EntryTop);
    ASSERT_EQ(EnemyShipCount(), 3);
    const ShipRecord& body = Enemy(0);
    EXPECT_EQ(body.HitPoints, 2200);
    EXPECT_EQ(body.DeathPattern, -95);
    EXPECT_EQ(body.GunCounter[0], GunOnce - 320);
    EXPECT_EQ(body.Work[1], 8);
    EXPECT_EQ(body.Work[2], 500);
    // The two parts use the same slots with different head starts, 100, 200 and 300 short on one
    // and 200, 0 and 300 on the other, so they do not fire in step.
    const Slots32 counters[2] = {
        {0, GunOnce - 100, GunOnce - 200, GunOnce - 300, 0},
        {0, GunOnce - 200, GunOnce,       GunOnce - 300, 0}
    };
    for (int p = 0; p < 2; ++p) {
        const ShipRecord& part = Enemy(1 + p);
        EXPECT_EQ(part.TemplateId, 20 + p);
        EXPECT_EQ(part.Pattern, -1);
        EXPECT_EQ(part.HitPoints, 9999999);
        // Ten points per hit point would make a part worth 99999990, so the zero has to be set
        // apart from that rule.
        EXPECT_EQ(part.ScoreValue, 0);
        EXPECT_EQ(part.Work[1], p == 0 ? -42 : 42);
        EXPECT_EQ(part.GunCounter, counters[p]);
        EXPECT_TRUE(IsTrue(part.StayOffscreen));
    }
    ASSERT_EQ(PatternCount(), 3);
    // Each pair of the three ships is linked once. The numbers count from 1 as serials do, so the
    // body is 1 although it is Enemy(0).
    const float pairs[3][2] = {
        {1, 2},
        {1, 3},
        {2, 3}
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Patterns.PatternList[i].Kind, PatternHitPointLink);
        EXPECT_EQ(Patterns.PatternList[i].P[0], pairs[i][0]);
        EXPECT_EQ(Patterns.PatternList[i].P[1], pairs[i][1]);
    }
}

TEST_F(CreateEnemyTest, BossGroupHasIntangibleArmsAndATrigger) {
    CreateEnemy(-71, 0, 0, 0, EntryBottom);
    ASSERT_EQ(EnemyShipCount(), 3);
    EXPECT_TRUE(IsTrue(Enemy(0).IsBoss));
    EXPECT_EQ(Enemy(0).HitPoints, 70);
    EXPECT_EQ(Enemy(0).DeathPattern, -94);
    for (int a = 1; a <= 2; ++a) {
        EXPECT_EQ(Enemy(a).Pattern, -3);
        // One hit point is enough because the arms cannot be hit; they are lost when the body
        // falls to half of its 70.
        EXPECT_EQ(Enemy(a).HitPoints, 1);
        EXPECT_EQ(Enemy(a).Work[1], a == 1 ? -30 : 30);
        EXPECT_TRUE(IsTrue(Enemy(a).Intangible));
        EXPECT_FALSE(IsTrue(Enemy(a).IsBoss));
    }
    ASSERT_EQ(PatternCount(), 1);
    const PatternRecord& trigger = Patterns.PatternList[0];
    EXPECT_EQ(trigger.Kind, PatternGroupTrigger);
    // The 2 and 3 at the end of the filled entries match the serials of the arms, whose loss the
    // trigger watches for.
    EXPECT_EQ(trigger.P, (std::array<float, 8>{1, 2, 2, 3, 0, 0, 0, 0}));
}

TEST_F(CreateEnemyTest, UnknownDesignsCreateNothing) {
    CreateEnemy(-86, 0, 180, 0, EntryTop);
    CreateEnemy(-75, 1, 180, 0, EntryTop);
    EXPECT_EQ(EnemyShipCount(), 0);
    // A failed creation must not use up a serial, or the next ship would be numbered from 2.
    EXPECT_EQ(Pools.EnemySerial, 0);
}
