// Whole stages heard. The busiest stage's effects, at the loudest effect volume, through the
// game's final mix: its sums go well past full scale, no output sample may reach it, and playing
// the sound must leave the game exactly as it runs silent. And each stage's song, at the default
// music volume, as loud as that stage's effects at the default effect volume.
#include "game/audio/music.h"
#include "game/persistence/settings.h"
#include "platform/files.h"
#include "sim_run.h"
#include "sim_sound.h"
#include "warble/midi/engine.h"
#include "warble/midi/synth_output.h"
#include "warble/testing/manual_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fluidsynth.h>
#include <vector>

namespace {

TEST(StageSound, TheBusiestStageAtFullEffectVolumeNeverClipsAndLeavesTheGameAsItIs) {
    platform::SetProgramDirForTests(MD_DIST_DIR); // the generated Data/Se
    const int32_t busiest = 4;                    // the most effect starts of the five
    const sim::SimOptions o = sim::SoundStageOptions(busiest);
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

// A song's RMS in dBFS played to its end as the game plays it: the library's engine on its
// synthesizer (rendered by hand, one timer period of sound per event) at the game's volume.
double SongRmsDb(const std::filesystem::path& path, int32_t bgmVolume) {
    warble::midi::SynthOutput::Options options;
    options.SoundFont = WARBLE_SOUNDFONT;
    options.RenderOnly = true;
    warble::midi::SynthOutput out(options);
    if (!out.WaitUntilLoaded()) return -200;
    warble::midi::ManualTimer timer;
    warble::midi::Player player(out, timer);
    if (player.ReadFile(path.c_str()) == 0) return -200;
    player.SetLoop(0);
    player.SetVolume(25 * bgmVolume);
    player.Play();
    std::vector<int16_t> buffer;
    double squares = 0, due = 0;
    int64_t frames = 0;
    while (player.IsPlay() && timer.Fire()) {
        due += timer.PeriodMs() * options.SampleRate / 1000.0;
        const int n = static_cast<int>(due - static_cast<double>(frames));
        buffer.resize(static_cast<size_t>(2 * n));
        fluid_synth_write_s16(out.Synth(), n, buffer.data(), 0, 2, buffer.data(), 1, 2);
        for (int16_t v : buffer) squares += static_cast<double>(v) * v;
        frames += n;
    }
    const double rms = std::sqrt(squares / std::max(1.0, 2.0 * static_cast<double>(frames))) / 32768.0;
    return 20.0 * std::log10(std::max(rms, 1e-9));
}

class StageBalance : public ::testing::TestWithParam<int32_t> {};

TEST_P(StageBalance, TheSongSitsWithinSixDecibelsOfItsStagesEffects) {
    if (!std::filesystem::exists(WARBLE_SOUNDFONT)) GTEST_SKIP() << "no soundfont at " << WARBLE_SOUNDFONT;
    const int32_t stage = GetParam();
    const md::SettingsState defaults;
    platform::SetProgramDirForTests(MD_DIST_DIR);
    const sim::StageSound effects = sim::PlayStageWithSound(stage, defaults.SeVolume);
    platform::SetProgramDirForTests({});
    std::vector<float> windows = effects.WindowRmsDb;
    ASSERT_GE(windows.size(), 10u);
    std::sort(windows.begin(), windows.end());
    const double effectsDb = windows[windows.size() / 2];
    const double songDb =
        SongRmsDb(std::filesystem::path(MD_DIST_DIR) / "Data" / "Bgm" / (md::StageMusicName(stage) + ".mid"),
                  defaults.BgmVolume);
    EXPECT_NEAR(songDb, effectsDb, 6.0) << "song " << songDb << " dBFS, the effects' median " << effectsDb;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageBalance, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
