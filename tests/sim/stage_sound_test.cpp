// A whole stage heard: the busiest stage's effects, at the loudest effect volume, through the
// game's final mix. Its sums go well past full scale; no output sample may reach it, and playing
// the sound must leave the game exactly as it runs silent.
#include "platform/files.h"
#include "sim_run.h"
#include "sim_sound.h"

#include <gtest/gtest.h>

namespace {

TEST(StageSound, TheBusiestStageAtFullEffectVolumeNeverClipsAndLeavesTheGameAsItIs) {
    platform::SetProgramDirForTests(MD_DIST_DIR); // the generated Data/Se
    const int32_t busiest = 4;                    // the most effect starts of the five
    sim::SimOptions o;
    o.Stage = busiest;
    o.Input = sim::InputKind::Autopilot;
    o.Invincible = true;
    sim::SimResult silent;
    std::string error;
    ASSERT_TRUE(sim::RunSimulation(o, silent, error)) << error;

    const sim::StageSound played = sim::PlayStageWithSound(busiest, 5);
    EXPECT_EQ(played.Digest, silent.Digest);
    EXPECT_GT(played.Starts, 5000);
    EXPECT_GT(played.LoudestSum, 32768.0f) << "the stage's sums never reach full scale: nothing to limit";
    EXPECT_GT(played.Limited, 0u);
    EXPECT_EQ(played.HardClipped, 0u);
    EXPECT_LT(played.Peak, 32767);

    // Every buffer started once more in the frame of the loudest mix.
    const sim::StageSound all = sim::PlayStageWithSound(busiest, 5, played.LoudestFrame);
    EXPECT_EQ(all.Digest, silent.Digest);
    EXPECT_GT(all.LoudestSum, played.LoudestSum);
    EXPECT_EQ(all.HardClipped, 0u);
    platform::SetProgramDirForTests({});
}

} // namespace
