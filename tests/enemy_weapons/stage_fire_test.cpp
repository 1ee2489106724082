// The enemy weapons over whole stages and the whole game, through the simulator's own run.
#include "sim_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

sim::SimResult Simulate(bool wholeGame, int32_t stage, int32_t lap) {
    sim::SimOptions o;
    o.WholeGame = wholeGame;
    o.Stage = stage;
    o.Lap = lap;
    o.Input = sim::InputKind::Autopilot;
    o.Invincible = true;
    sim::SimResult r;
    std::string error;
    EXPECT_TRUE(sim::RunSimulation(o, r, error)) << error;
    return r;
}

} // namespace

TEST(StageFire, EveryStageFiresAndTheSecondLapFiresMore) {
    // The second lap has more bullets per pattern (LapLevel), more shots per burst and shorter
    // gun periods, so every stage fires more bullets in it.
    for (int32_t stage = 0; stage <= 4; ++stage) {
        const sim::SimResult first = Simulate(false, stage, 0);
        const sim::SimResult second = Simulate(false, stage, 1);
        EXPECT_EQ(first.StagesCleared, 1) << stage;
        EXPECT_EQ(second.StagesCleared, 1) << stage;
        EXPECT_GT(first.EnemyBulletsFired, 1000) << stage;
        EXPECT_GT(second.EnemyBulletsFired, first.EnemyBulletsFired) << stage;
    }
}

TEST(StageFire, TheAutopilotPlaysBothLapsToTheEnd) {
    const sim::SimResult r = Simulate(true, 0, 0);
    EXPECT_EQ(r.StagesCleared, 10);
    EXPECT_EQ(r.GameOver, 0);
    EXPECT_EQ(r.Stage, 4);
    EXPECT_EQ(r.Lap, 1);
}
