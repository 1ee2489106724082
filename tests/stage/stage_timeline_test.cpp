/*
 * Checks the stage schedules first as plain data, walking the rows of StageSchedule, and then by
 * running them. The running tests choose a stage in GameFlow, step UpdateStageTimeline and look at
 * what appeared in Pools and Patterns. One update first moves StageFrame on by one and then runs
 * the actions of the new frame, so a test that wants frame 200 starts from 199.
 */
#include "enemy_fixture.h"

#include "game/bool16.h"
#include "game/session/boss_state.h"
#include "game/session/game_flow.h"
#include "game/stage/stage_schedule.h"

#include <algorithm>
#include <set>

using namespace md;
using enemytest::EnemyTest;

namespace {

using StageTimelineTest = EnemyTest;

// Runs the timeline up to and including frame.
void TimelineTo(int32_t frame) {
    while (StageTimeline.StageFrame < frame) UpdateStageTimeline();
}

// Enemy types whose designs read a spawn argument, and the ones they read.
bool ReadsArg1(int32_t type, int32_t variant) {
    // These three helpers mirror what the enemy designs read and must change with them. For
    // example, -90 variant 3 needs the first argument and N, while variant 2 needs none.
    return type == -81 || type == -82 || type == -84 || type == -92 || (type == -90 && variant != 2);
}
bool ReadsArg2(int32_t type) {
    return type == -82 || type == -92;
}
bool ReadsArgN(int32_t type, int32_t variant) {
    return type == -90 && (variant == 3 || variant == 4);
}

} // namespace

TEST_F(StageTimelineTest, SchedulesHoldEachFrameOnceAndEndWithTheBossAtSevenThousand) {
    for (int32_t stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        std::set<int32_t> frames;
        // Start values outside the schedule's range, so the first real frame replaces both.
        int32_t first = 99999, last = 0;
        for (const ScheduleRow& row : StageSchedule(stage)) {
            for (int32_t f : row.Frames) {
                // 0 is an empty place in the row; counted, it would look like a duplicate and
                // become the first frame.
                if (f == 0) continue;
                EXPECT_TRUE(frames.insert(f).second) << "frame " << f << " listed twice";
                first = std::min(first, f);
                last = std::max(last, f);
            }
            for (const StageAction& a : row.Actions) {
                if (a.Op != ActionOp::Enemy) continue;
                // Every spawn argument a design reads is set in the same frame.
                const bool set1 = IsTrue(a.Args.Set1), set2 = IsTrue(a.Args.Set2), setN = IsTrue(a.Args.SetN);
                // Fails only when an argument is read but not set; one that is set without being
                // read passes.
                EXPECT_TRUE(set1 || !ReadsArg1(a.Type, a.Variant)) << a.Type << " at " << row.Frames[0];
                EXPECT_TRUE(set2 || !ReadsArg2(a.Type)) << a.Type << " at " << row.Frames[0];
                EXPECT_TRUE(setN || !ReadsArgN(a.Type, a.Variant)) << a.Type << " at " << row.Frames[0];
            }
        }
        EXPECT_EQ(first, 200);
        EXPECT_EQ(last, 7000);
        // The boss must also stand in the last row, which the highest frame alone does not prove.
        const ScheduleRow& end = StageSchedule(stage).back();
        EXPECT_EQ(end.Frames[0], 7000);
        EXPECT_EQ(end.Actions[0].Type, -71);
    }
}

TEST_F(StageTimelineTest, PlayfieldStaysEmptyForTheFirst199Frames) {
    for (int32_t stage = 0; stage < 5; ++stage) {
        ResetPools();
        EmptyPatternList();
        // The previous stage left StageFrame at 200, where TimelineTo(199) would do nothing.
        StageTimeline = StageTimelineState{};
        GameFlow.StageIndex = stage;
        TimelineTo(199);
        EXPECT_EQ(Pools.EnemySerial + PatternCount(), 0) << stage;
        UpdateStageTimeline();
        EXPECT_GT(Pools.EnemySerial + PatternCount(), 0) << stage;
    }
}

TEST_F(StageTimelineTest, ActionsOfOneFrameRunInTheirListedOrder) {
    GameFlow.StageIndex = 0;
    // Jumping straight here keeps the ships of earlier frames out of the list, so indexes 0 to 2
    // belong to this frame.
    StageTimeline.StageFrame = 4599;
    UpdateStageTimeline(); // frame 4600: -90/0 from the top, then -81/0 from the left and the right
    ASSERT_EQ(EnemyShipCount(), 3);
    EXPECT_EQ(Enemy(0).Pattern, -90);
    EXPECT_EQ(Enemy(0).Serial, 1);
    // 6 here and 10 for the next ship show that each action of a frame keeps its own argument.
    EXPECT_EQ(Enemy(0).Work[1], 6) << "its own a1";
    EXPECT_EQ(Enemy(1).Serial, 2);
    EXPECT_EQ(Enemy(1).X, -64);
    EXPECT_EQ(Enemy(1).Work[0], 10);
    EXPECT_EQ(Enemy(2).Serial, 3);
    EXPECT_EQ(Enemy(2).X, 360);
}

TEST_F(StageTimelineTest, NeighbouringFramesAreSeparateEntries) {
    GameFlow.StageIndex = 1;
    TimelineTo(2698);
    // Earlier frames have already run, so the checks compare differences, not totals.
    const int32_t patterns = PatternCount();
    UpdateStageTimeline(); // 2699: the -80 spawner
    EXPECT_EQ(PatternCount(), patterns + 1);
    EXPECT_EQ(Patterns.PatternList.back().Kind, -80);
    const int32_t serial = Pools.EnemySerial;
    UpdateStageTimeline(); // 2700: a -75 at a random x
    EXPECT_EQ(Pools.EnemySerial, serial + 1);
    EXPECT_EQ(Pools.EnemyShipList.back().Pattern, -75);
}

TEST_F(StageTimelineTest, NoActionRunsWhileTheBossIsPresentOrDefeated) {
    GameFlow.StageIndex = 0;
    StageTimeline.StageFrame = 199;
    BossState.BossPresent = True16;
    UpdateStageTimeline();
    EXPECT_EQ(StageTimeline.StageFrame, 200) << "the timeline still counts";
    BossState.BossPresent = False16;
    // The two flags are tried one at a time, each on the step from 199 to 200; the empty list at
    // the end covers both steps.
    BossState.BossDefeated = True16;
    StageTimeline.StageFrame = 199;
    UpdateStageTimeline();
    EXPECT_EQ(PatternCount(), 0);
}
