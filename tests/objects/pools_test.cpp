/*
 * Exercises the object pools, the template binding and the animation step without a running game.
 * The pool tests push records into the global Pools with AppendSlot, mark some of them Dead, run
 * CompactPools and read back what is left and in which order, often with Damage as an identity
 * tag. The fixture empties the pools and reloads the templates before each of its tests, because
 * both are global and would carry over. The animation test needs neither and steps local records.
 */
#include "game/objects/animation.h"
#include "game/objects/pools.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace md;

namespace {

class PoolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPools();
        LoadCharacterTemplates();
    }
};

// Appends records tagged by Serial-like markers (Damage) with the given dead flags.
void Fill(std::vector<CharacterRecord>& pool, const std::vector<int>& tags, const std::vector<bool>& dead) {
    // One index walks both vectors, so dead must hold at least as many entries as tags.
    for (size_t i = 0; i < tags.size(); ++i) {
        CharacterRecord& r = AppendSlot(pool);
        r.Damage = tags[i];
        r.Dead = dead[i] ? -1 : 0;
    }
}

// Reads the tags in pool order, so one comparison checks both which records survived and that they
// kept their order.
std::vector<int> Tags(const std::vector<CharacterRecord>& pool) {
    std::vector<int> out;
    for (const CharacterRecord& r : pool) out.push_back(r.Damage);
    return out;
}

} // namespace

TEST_F(PoolsTest, AppendSlotGivesAZeroedRecordAndKeepsTheOthers) {
    CharacterRecord& a = AppendSlot(Pools.EnemyBulletList);
    a.X = 5;
    a.Frame = 3;
    a.Flash = -1;
    for (int i = 0; i < 100; ++i) AppendSlot(Pools.EnemyBulletList); // forces the array to move
    ASSERT_EQ(EnemyBulletCount(), 101);
    // Read through the pool again, not through a: the growth above may have moved the array and
    // left that reference dangling.
    EXPECT_EQ(Pools.EnemyBulletList[0].X, 5);
    EXPECT_EQ(Pools.EnemyBulletList[0].Frame, 3);
    // Frame and Flash were set on the first record, so zeros here show that a new slot starts
    // clean and does not copy a neighbour.
    const CharacterRecord& last = Pools.EnemyBulletList.back();
    EXPECT_EQ(last.Frame, 0);
    EXPECT_EQ(last.AnimCounter, 0);
    EXPECT_EQ(last.Flash, 0);
    EXPECT_EQ(last.Dead, 0);
    EXPECT_EQ(last.Work[4], 0);

    ShipRecord& s = AppendSlot(Pools.EnemyShipList);
    EXPECT_EQ(s.GunOn[4], 0);
    EXPECT_EQ(s.State[4], 0);
    EXPECT_EQ(s.Work[7], 0);
    EXPECT_EQ(s.HitPoints, 0);
}

TEST_F(PoolsTest, CompactionIsStableAndRemovesOnlyTheDead) {
    struct Case {
        std::string Name;
        std::vector<int> Tags;
        std::vector<bool> Dead;
        std::vector<int> Expected;
    };
    const std::vector<Case> cases = {
        {"empty",             {},              {},                               {}       },
        {"all dead",          {1, 2, 3},       {true, true, true},               {}       },
        {"none dead",         {1, 2, 3},       {false, false, false},            {1, 2, 3}},
        {"A B C with B dead", {1, 2, 3},       {false, true, false},             {1, 3}   },
        {"dead at both ends", {1, 2, 3, 4, 5}, {true, false, true, false, true}, {2, 4}   },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp runs once for the whole test, not once per row, so without this the survivors of
        // the previous row would be counted too.
        ResetPools();
        Fill(Pools.DebrisList, c.Tags, c.Dead);
        CompactPools();
        EXPECT_EQ(Tags(Pools.DebrisList), c.Expected);
        EXPECT_EQ(DebrisCount(), static_cast<int32_t>(c.Expected.size()));
    }
}

TEST_F(PoolsTest, AnEmptiedPoolStartsAgainAtIndexZero) {
    Fill(Pools.ItemList, {1, 2}, {true, true});
    CompactPools();
    ASSERT_EQ(ItemCount(), 0);
    CharacterRecord& r = AppendSlot(Pools.ItemList);
    // The address shows that the record took the first slot, and the zero Damage below shows that
    // the old tag 1 did not survive in the reused storage.
    EXPECT_EQ(&r, &Pools.ItemList[0]);
    EXPECT_EQ(r.Damage, 0);
}

TEST_F(PoolsTest, CompactPoolsCoversEveryPoolButTheShip) {
    for (int i = 0; i < 2; ++i) {
        // Dead is set in the same statement as the append, so no reference is held while the pool
        // grows.
        AppendSlot(Pools.MyShipList).Dead = -1;
        AppendSlot(Pools.EnemyShipList).Dead = -1;
        for (auto* pool : {&Pools.MyWeaponList, &Pools.EnemyBulletList, &Pools.ItemList, &Pools.BlastList,
                           &Pools.FlashList, &Pools.DebrisList})
            AppendSlot(*pool).Dead = -1;
    }
    CompactPools();
    // Both ships are marked Dead and still counted: compaction leaves this pool alone, so its
    // records keep their indexes.
    EXPECT_EQ(MyShipCount(), 2);
    // A count cannot be negative, so a sum of zero means that each of these pools is empty.
    EXPECT_EQ(EnemyShipCount() + MyWeaponCount() + EnemyBulletCount() + ItemCount() + BlastCount() +
                  FlashCount() + DebrisCount(),
              0);
}

// A pass takes its bound at the start: a record appended during it waits for the next pass, and
// compaction keeps it after the survivors.
TEST_F(PoolsTest, RecordAppendedDuringAPassWaitsForTheNextPass) {
    Fill(Pools.BlastList, {1, 2, 3}, {false, false, false});
    auto pass = [] {
        const int32_t n = BlastCount();
        for (int32_t i = 0; i < n; ++i) {
            // The reference is fetched anew by index in each round because AppendSlot can move the
            // array. For the same reason Dead is written before the append, and r is not touched
            // after it.
            CharacterRecord& r = Pools.BlastList[static_cast<size_t>(i)];
            r.Frame += 1;
            if (r.Damage == 2) {
                r.Dead = -1;
                AppendSlot(Pools.BlastList).Damage = 4;
            }
        }
    };
    pass();
    // Index 3 is the record tagged 4, appended while the pass was at index 1. The bound n was
    // already fixed at 3, so the pass never reached it.
    EXPECT_EQ(Pools.BlastList[3].Frame, 0);
    CompactPools();
    EXPECT_EQ(Tags(Pools.BlastList), (std::vector<int>{1, 3, 4}));
    pass();
    // Compaction removed tag 2, so the record tagged 4 has moved from index 3 to 2. Its Frame of 1
    // comes from the second pass alone.
    EXPECT_EQ(Pools.BlastList[2].Frame, 1);
}

TEST_F(PoolsTest, EveryTemplateRowNamesADrawablePictureOnASheet) {
    const auto& t = Templates.CharacterTemplates;
    for (int id = 0; id < CharacterTemplateCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_GE(t[id].SheetIndex, 0);
        // Valid sheet indexes run from 0 to 16; a new sheet needs this bound raised.
        EXPECT_LT(t[id].SheetIndex, 17);
        EXPECT_GT(t[id].Width, 0);
        EXPECT_GT(t[id].Height, 0);
        EXPECT_GT(t[id].FramesPerRow, 0);
        EXPECT_GE(t[id].LastFrame, 0);
        EXPECT_GE(t[id].SrcX, 0);
        EXPECT_GE(t[id].SrcY, 0);
    }
}

TEST_F(PoolsTest, AnIdOutsideTheTableIsAFaultOfTheGame) {
    // Turns a fatal error into an exception that EXPECT_THROW can catch. The switch is global, so
    // it is turned off again below; the EXPECT macros do not leave the test early, so that line is
    // reached.
    platform::SetFatalThrowsForTests(true);
    // -1 lies just before the table and CharacterTemplateCount just past it; the bind after the
    // loop checks that the last valid id is still accepted.
    for (int32_t id : {-1, CharacterTemplateCount, 1000}) {
        CharacterRecord c{};
        ShipRecord s{};
        EXPECT_THROW(BindTemplate(c, id), platform::FatalError) << id;
        EXPECT_THROW(BindTemplate(s, id), platform::FatalError) << id;
        EXPECT_THROW(SetTemplate(id, CharacterTemplate{}), platform::FatalError) << id;
    }
    platform::SetFatalThrowsForTests(false);
    CharacterRecord c{};
    BindTemplate(c, CharacterTemplateCount - 1);
    EXPECT_EQ(c.TemplateId, CharacterTemplateCount - 1);
}

TEST_F(PoolsTest, BindTemplateCopiesOnlyThePictureFields) {
    CharacterRecord r{};
    // The numbers below are those of row 24 in the loaded table, so changing that row means
    // changing them too.
    BindTemplate(r, 24);
    EXPECT_EQ(r.TemplateId, 24);
    EXPECT_EQ(r.SheetIndex, 12);
    EXPECT_EQ(r.SrcX, 192);
    EXPECT_EQ(r.Width, 32);
    EXPECT_EQ(r.Height, 48);
    EXPECT_EQ(r.LastFrame, 1);
    EXPECT_EQ(r.FramesPerRow, 2);
    EXPECT_EQ(r.FrameDelay, 0);
    EXPECT_EQ(r.HitLeft, 0); // hit boxes are copied by the creators that need them
}

TEST(Animation, StepAnimationByType) {
    // With LastFrame 23 a full turn has 24 frames of 15 degrees. For type 1, -90 becomes 270 and
    // 270 / 15 gives frame 18; 357 / 15 is 23.8, which rounds to 24 and wraps to 0; 7.5 is first
    // rounded to 8, and 8 / 15 rounds to frame 1. Type 2 picks its frame the same way, 450
    // becoming 90 and frame 6, but also replaces its own type. The last row, type 99, leaves
    // everything as it was.
    struct Case {
        int32_t AnimType, LastFrame, FrameDelay, Frame, AnimCounter;
        float Heading;
        int32_t ExpectFrame, ExpectCounter;
        float ExpectHeading;
        int32_t ExpectAnimType;
    };
    // clang-format off
    const Case cases[] = {
    //  type last dly frame cnt  heading  frame cnt  heading  type
        { 0,  11,  1,  0,    0,    0.0f,    0,   1,   0.0f,    0},       // waits for the delay
        { 0,  11,  1,  0,    2,    0.0f,    1,   1,   0.0f,    0},       // changes on the (d+1)-th step
        { 0,  11,  1, 11,    2,    0.0f,    0,   1,   0.0f,    0},       // wraps to frame 0
        {-1,   5,  0,  0,    1,    0.0f,    5,   1,   0.0f,   -1},       // backwards wraps to the last
        { 1,  23,  0,  0,    0,  -90.0f,   18,   0, 270.0f,    1},
        { 1,  23,  0,  0,    0,  357.0f,    0,   0, 357.0f,    1},       // 24 is past the last frame
        { 1,  23,  0,  0,    0,    7.5f,    1,   0,   8.0f,    1},       // half to even
        { 2,  23,  0,  0,    0,  450.0f,    6,   0,  90.0f,  9999999},
        {99,   4,  0,  2,    0,    0.0f,    2,   0,   0.0f,   99},
    };
    // clang-format on
    for (const Case& c : cases) {
        CharacterRecord r{};
        r.AnimType = c.AnimType;
        r.LastFrame = c.LastFrame;
        r.FrameDelay = c.FrameDelay;
        r.Frame = c.Frame;
        r.AnimCounter = c.AnimCounter;
        r.Heading = c.Heading;
        StepAnimation(r);
        SCOPED_TRACE(testing::Message() << "type " << c.AnimType << " heading " << c.Heading);
        EXPECT_EQ(r.Frame, c.ExpectFrame);
        EXPECT_EQ(r.AnimCounter, c.ExpectCounter);
        EXPECT_EQ(r.Heading, c.ExpectHeading);
        EXPECT_EQ(r.AnimType, c.ExpectAnimType);
    }
}
