// The sound effects: the format the game's buffers use, short, audible, unclipped, click-free.
#include <gtest/gtest.h>

#include <cmath>

#include "generated.h"
#include "wave.h"

namespace assetgen::testing {
namespace {

// Lengths from about 50 ms (the shots) to about 2 s (the largest explosion).
struct Effect {
    const char* File;
    float MinSeconds, MaxSeconds;
};
// clang-format off
const Effect Effects[] = {
    {"Select_00.wav",   0.03f, 0.15f}, {"Item.wav",        0.15f, 0.6f}, {"MS_Shot_00.wav",  0.04f, 0.07f},
    {"MS_Shot_01.wav",  0.04f, 0.2f},  {"MS_Shot_02.wav",  0.5f,  1.5f}, {"ES_Shot_00.wav",  0.04f, 0.15f},
    {"ES_Shot_01.wav",  0.04f, 0.15f}, {"MS_Blast.wav",    0.8f,  2.0f}, {"ES_Blast_00.wav", 0.2f,  0.6f},
    {"ES_Blast_01.wav", 0.4f,  1.2f},  {"ES_Blast_02.wav", 1.7f,  2.2f},
};
// clang-format on

WaveData Load(const char* file) {
    std::string error;
    auto w = DecodeWave(File(std::string("Se/") + file), &error);
    if (!w) ADD_FAILURE() << file << ": " << error;
    return w ? *w : WaveData{};
}

TEST(AssetgenSounds, EveryEffectIsShortStereoPcmWithSoftEnds) {
    for (const Effect& e : Effects) {
        const WaveData w = Load(e.File);
        EXPECT_EQ(w.Channels, 2) << e.File;
        EXPECT_EQ(w.Rate, 22050) << e.File;
        EXPECT_EQ(w.Bits, 16) << e.File;
        const float seconds = static_cast<float>(w.Samples.size() / 2) / 22050.0f;
        EXPECT_GE(seconds, e.MinSeconds) << e.File;
        EXPECT_LE(seconds, e.MaxSeconds) << e.File;
        ASSERT_GE(w.Samples.size(), 2u * 441) << e.File;
        int peak = 0;
        bool mono = true;
        for (size_t i = 0; i < w.Samples.size(); i += 2) {
            peak = std::max(peak, std::abs(static_cast<int>(w.Samples[i])));
            mono &= w.Samples[i] == w.Samples[i + 1];
        }
        EXPECT_TRUE(mono) << e.File << ": the game pans; both channels carry the same signal";
        EXPECT_GT(peak, 6000) << e.File << " is nearly silent";
        EXPECT_LT(peak, 31000) << e.File << " clips";
        EXPECT_LT(std::abs(w.Samples.front()), 300) << e.File << " starts with a click";
        EXPECT_LT(std::abs(w.Samples.back()), 300) << e.File << " ends with a click";
        // It dies away rather than being cut off: its last 5 % is far below its peak.
        int tail = 0;
        for (size_t i = w.Samples.size() - w.Samples.size() / 20; i < w.Samples.size(); ++i)
            tail = std::max(tail, std::abs(static_cast<int>(w.Samples[i])));
        EXPECT_LT(tail, peak / 4) << e.File << " is cut off";
    }
}

// The explosions grow from the enemies' small one to the largest.
TEST(AssetgenSounds, EnemyExplosionsGrowInLength) {
    size_t previous = 0;
    for (const char* file : {"ES_Blast_00.wav", "ES_Blast_01.wav", "ES_Blast_02.wav"}) {
        const size_t n = Load(file).Samples.size();
        EXPECT_GT(n, previous) << file;
        previous = n;
    }
}

// Zero crossings a second: a rough measure of how high a sound sits.
float Crossings(const WaveData& w) {
    int n = 0;
    for (size_t i = 2; i < w.Samples.size(); i += 2) n += (w.Samples[i] >= 0) != (w.Samples[i - 2] >= 0);
    return static_cast<float>(n) / (static_cast<float>(w.Samples.size() / 2) / 22050.0f);
}

// The player's shot repeats 20 times a second: soft and higher than the enemies' shots.
TEST(AssetgenSounds, PlayerShotIsSofterAndHigherThanEnemyShots) {
    const WaveData mine = Load("MS_Shot_00.wav");
    auto peak = [](const WaveData& w) {
        int p = 0;
        for (int16_t s : w.Samples) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    };
    for (const char* enemy : {"ES_Shot_00.wav", "ES_Shot_01.wav"}) {
        const WaveData theirs = Load(enemy);
        EXPECT_LT(peak(mine), peak(theirs)) << enemy;
        EXPECT_GT(Crossings(mine), 2 * Crossings(theirs)) << enemy;
    }
    EXPECT_NE(File("Se/ES_Shot_00.wav"), File("Se/ES_Shot_01.wav"));
}

} // namespace
} // namespace assetgen::testing
