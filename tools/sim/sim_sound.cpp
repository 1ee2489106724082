/*
 * Plays one stage in the simulator and mixes its sound effects in step with the game frames, to
 * measure level, clipping and mixing cost. RunSimulation drives it all: one hook opens the mixer
 * and sets up the effects, the other renders each frame's share of samples and adds to the totals.
 * Both hooks capture locals by reference, so they may run only during that call; the effects and
 * mixer are released after it.
 */
#include "sim_sound.h"

#include "game/audio/sound_effects.h"
#include "game/persistence/settings.h"
#include "platform/mixer/mixer.h"
#include "platform/platform.h"
#include "sim_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace sim {

SimOptions SoundStageOptions(int32_t stage) {
    SimOptions o;
    o.Stage = stage;
    o.Input = InputKind::Autopilot;
    o.Invincible = true;
    return o;
}

StageSound PlayStageWithSound(int32_t stage, int32_t seVolume, int64_t allAtFrame) {
    constexpr int gameFps = 40;
    const SimOptions o = SoundStageOptions(stage);
    platform::Mixer& mixer = md::EffectsMixer();
    StageSound r;
    std::vector<int16_t> out;
    int64_t framesMixed = 0;
    std::chrono::nanoseconds spent{0};
    double windowSquares = 0;
    int64_t windowFrames = 0;
    SimFrameHooks hooks;
    hooks.AfterSetUp = [&] {
        md::Settings.SeVolume = seVolume;
        mixer.OpenManual(SoundRate);
        md::SetUpSoundEffects();
        mixer.SetCallLog(true);
        // Discards what set-up left in the statistics, so the first frame's reading covers that
        // frame alone.
        mixer.TakeLimiterStats();
    };
    hooks.AfterFrame = [&] {
        ++r.Frames;
        // Frames is already incremented, so Frames - 1 is the zero-based frame; the default -1
        // matches none.
        if (r.Frames - 1 == allAtFrame)
            for (int id = 0; id < md::kSoundEffectCount; ++id) md::PlaySoundEffect(id, 180.0f);
        // Buffers started in this frame (a buffer restarted within the frame counts once).
        std::set<std::string> started;
        for (const std::string& line : mixer.TakeCallLog())
            if (line.rfind("play ", 0) == 0) started.insert(line);
        const auto starts = static_cast<int32_t>(started.size());
        r.Starts += starts;
        if (starts > r.BusiestStarts) r.BusiestStarts = starts, r.BusiestFrame = r.Frames - 1;
        // 1102 or 1103 frames: 44100 a second at 40 game frames a second.
        const int64_t due = r.Frames * SoundRate / gameFps;
        // Taking the difference of running totals keeps the half frame: 1102 are due after the
        // first game frame and 2205 after the second, which then renders 1103.
        const int n = static_cast<int>(due - framesMixed);
        framesMixed = due;
        out.resize(static_cast<size_t>(2 * n));
        const auto t0 = std::chrono::steady_clock::now();
        mixer.Render(out.data(), n);
        spent += std::chrono::steady_clock::now() - t0;
        const platform::Mixer::LimiterStats stats = mixer.TakeLimiterStats();
        r.Limited += stats.Limited;
        if (stats.LoudestSum > r.LoudestSum) r.LoudestSum = stats.LoudestSum, r.LoudestFrame = r.Frames - 1;
        for (int16_t s : out) {
            // Widened before abs, since -32768 has no positive int16_t counterpart.
            const int a = std::abs(static_cast<int>(s));
            r.Peak = std::max(r.Peak, a);
            r.HardClipped += a >= 32767 ? 1 : 0;
            windowSquares += static_cast<double>(s) * s;
        }
        windowFrames += n;
        // Five seconds are 220500 frames, reached after exactly 200 game frames. An unfinished
        // window at the end of the stage is not reported.
        if (windowFrames >= 5 * SoundRate) {
            const double rms = std::sqrt(windowSquares / (2.0 * static_cast<double>(windowFrames))) / 32768.0;
            // The floor of 1e-9 turns silence into -180 dB instead of minus infinity.
            r.WindowRmsDb.push_back(static_cast<float>(20.0 * std::log10(std::max(rms, 1e-9))));
            windowSquares = 0;
            windowFrames = 0;
        }
    };
    SimResult result;
    std::string error;
    if (!RunSimulation(o, result, error, hooks)) platform::Fatal("stage with sound: " + error);
    r.Digest = result.Digest;
    r.NsPerBuffer =
        framesMixed > 0 ? static_cast<double>(spent.count()) * 512 / static_cast<double>(framesMixed) : 0;
    mixer.SetCallLog(false);
    md::ReleaseSoundEffects();
    mixer.Close();
    return r;
}

} // namespace sim
