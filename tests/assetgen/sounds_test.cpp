// The sound effects: the format the game's buffers use, short, audible, unclipped, click-free.
#include <gtest/gtest.h>

#include <algorithm>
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
        const size_t frames = w.Samples.size() / 2; // two channels
        const float seconds = static_cast<float>(frames) / 22050.0f;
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

// RMS in dB (full scale 32768) of the left channel's samples [from, to).
float RmsDb(const WaveData& w, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(w.Samples[2 * i]) * w.Samples[2 * i];
    const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(1, to - from))) / 32768.0;
    return static_cast<float>(20 * std::log10(std::max(rms, 1e-9)));
}

// Heard over the music and the explosions without tiring: the player's shot, repeated twenty
// times a second, sits within 6 dB of every other effect, and all of them within a 6 dB band.
TEST(AssetgenSounds, EffectLevelsSitInOneBand) {
    float lo = 0, hi = -200;
    const WaveData shot = Load("MS_Shot_00.wav");
    const float mine = RmsDb(shot, 0, shot.Samples.size() / 2);
    for (const Effect& e : Effects) {
        const WaveData w = Load(e.File);
        const float level = RmsDb(w, 0, w.Samples.size() / 2);
        EXPECT_LE(std::abs(level - mine), 6.0f) << e.File << " at " << level << " dB, the shot at " << mine;
        lo = std::min(lo, level), hi = std::max(hi, level);
    }
    EXPECT_LE(hi - lo, 6.0f) << "levels from " << lo << " to " << hi << " dB";
}

// Effects with a tail (0.3 s and longer) die away rather than stop: after its loudest moment
// none loses more than 6 dB from one 10 ms window to the next until its final fade, 40 dB
// below that moment or in its last 10 ms.
TEST(AssetgenSounds, TailsDecaySmoothly) {
    const size_t win = 22050 / 100;
    for (const Effect& e : Effects) {
        const WaveData w = Load(e.File);
        const size_t n = w.Samples.size() / 2;
        if (n < 22050 * 3 / 10) continue;
        std::vector<float> level;
        for (size_t at = 0; at + win <= n - win; at += win) level.push_back(RmsDb(w, at, at + win));
        ASSERT_FALSE(level.empty()) << e.File;
        const size_t loudest =
            static_cast<size_t>(std::max_element(level.begin(), level.end()) - level.begin());
        for (size_t i = loudest + 1; i < level.size() && level[i - 1] > level[loudest] - 40; ++i)
            EXPECT_LE(level[i - 1] - level[i], 6.0f) << e.File << " at " << i * 10 << " ms";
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
    const size_t frames = w.Samples.size() / 2; // two channels
    return static_cast<float>(n) / (static_cast<float>(frames) / 22050.0f);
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
