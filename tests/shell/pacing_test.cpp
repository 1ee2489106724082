#include "game/objects/pools.h"
#include "game/runtime/pacing.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

namespace {

using platform::HeadlessPlatform;

class Pacing : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::InstallPlatform(&plat);
        md::Pacing = md::PacingState{};
        plat.Clock = 1000;
        md::StartPacing();
    }
    void TearDown() override { platform::InstallPlatform(nullptr); }

    // Length of one paced frame in virtual milliseconds, after `work` ms of frame work.
    // A bullet count of -1 paces by the live enemy bullets of the pool.
    uint32_t Frame(int32_t bullets, uint32_t work = 0) {
        plat.Clock += work;
        const uint32_t before = plat.Clock - work;
        if (bullets < 0)
            md::PaceFrame();
        else
            md::PaceFrameWith(bullets);
        return plat.Clock - before;
    }

    HeadlessPlatform plat;
};

TEST_F(Pacing, SlowsDownWithEnemyBulletCount) {
    struct Row {
        int32_t bullets, fps;
        uint32_t ms;
    };
    const Row rows[] = {
        {0,    40, 25},
        {34,   40, 25},
        {35,   39, 26},
        {69,   39, 26},
        {70,   38, 26},
        {105,  37, 27},
        {349,  31, 32},
        {350,  30, 33},
        {1000, 30, 33}
    };
    for (const Row& r : rows) {
        EXPECT_EQ(md::SlowdownTargetFps(r.bullets), r.fps) << r.bullets;
        EXPECT_EQ(Frame(r.bullets), r.ms) << r.bullets;
        EXPECT_EQ(md::Pacing.TargetFps, r.fps) << r.bullets;
    }
}

TEST_F(Pacing, LateFrameRestartsTheSlotWithoutCatchUp) {
    EXPECT_EQ(Frame(0), 25u);
    const uint32_t start = plat.Clock;
    md::PaceFrameWith(0);
    plat.Clock += 60; // the next frame's work overruns its slot
    md::PaceFrameWith(0);
    EXPECT_EQ(plat.Clock, start + 25 + 60) << "a late frame does not wait";
    EXPECT_EQ(static_cast<uint32_t>(md::Pacing.FrameDeadline), plat.Clock);
    // The following frames keep the plain rhythm from the late frame's end: no burst of short ones.
    EXPECT_EQ(Frame(0, 5), 25u);
    EXPECT_EQ(Frame(0, 5), 25u);
}

TEST_F(Pacing, MeasuresFramesPerCompletedSecond) {
    Frame(0); // from here on every frame measures 25 ms
    md::Pacing.FpsAccumMs = 0;
    md::Pacing.FpsFrameCount = 0;
    for (int i = 0; i < 39; ++i) Frame(0);
    EXPECT_EQ(md::Pacing.MeasuredFps, 0.0f) << "975 ms are not a second yet";
    Frame(0); // the 40th frame completes the second and is counted in it
    EXPECT_EQ(md::Pacing.MeasuredFps, 40.0f);
    EXPECT_EQ(md::Pacing.FpsAccumMs, 0);

    plat.Clock += 1475; // with the 25 ms wait before it, a frame of 1500 ms
    md::PaceFrameWith(0);
    EXPECT_EQ(md::Pacing.MeasuredFps, 1.0f);
    EXPECT_EQ(md::Pacing.FpsAccumMs, 500) << "the rest is carried into the next second";
    const uint32_t carriedFrom = plat.Clock;
    int frames = 0;
    while (md::Pacing.MeasuredFps == 1.0f && frames < 100) {
        Frame(0);
        ++frames;
    }
    EXPECT_EQ(plat.Clock - carriedFrom, 525u) << "the second completes 500 ms of frames later";
    EXPECT_EQ(md::Pacing.MeasuredFps, static_cast<float>(frames));
}

TEST_F(Pacing, FrameAcrossTheClockWrapKeepsItsLength) {
    plat.Clock = 0xFFFFFFF0u;
    md::StartPacing();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Frame(0), 25u) << i;
    EXPECT_LT(plat.Clock, 200u) << "the clock wrapped";
    plat.Clock = 0xFFFFFFFFu - 3;
    md::StartPacing();
    plat.Clock += 40; // late across the wrap: merely late
    md::PaceFrameWith(0);
    EXPECT_EQ(static_cast<uint32_t>(md::Pacing.FrameDeadline), plat.Clock);
}

TEST_F(Pacing, WithoutSlowdownFramesDoNotWait) {
    md::Pacing.SlowdownEnabled = md::False16;
    EXPECT_EQ(Frame(400), 0u);
    EXPECT_EQ(Frame(0, 3), 3u);
    md::Pacing.SlowdownEnabled = md::True16;
    EXPECT_EQ(Frame(400), 33u);
    EXPECT_EQ(Frame(0), 25u);
}

TEST(QuitRequest, SetsEveryEndFlagAndUnranksTheGame) {
    md::LoopFlags = md::LoopFlagsState{};
    md::Player.Score = 12345;
    md::RequestQuitAll();
    const md::LoopFlagsState& f = md::LoopFlags;
    for (int16_t flag : {f.QuitRequested, f.PlayEnd, f.PauseEnd, f.GameOverEnd, f.StageSelectEnd, f.OptionEnd,
                         f.RankingEnd, f.NameEntryDone})
        EXPECT_EQ(flag, md::True16);
    EXPECT_EQ(md::Player.Score, -1);
}

} // namespace

namespace {

TEST_F(Pacing, PaceFrameCountsTheLiveEnemyBullets) {
    md::Pools.EnemyBulletList.assign(350, md::CharacterRecord{});
    EXPECT_EQ(Frame(-1), 33u);
    md::Pools.EnemyBulletList.clear();
}

} // namespace
