// The mixer's cost with every effect buffer sounding, and the delay from PlaySoundEffect to the
// first sample in the device buffer (SDL's dummy driver, one 512-frame callback at 44100 Hz).
#include "game/audio/sound_effects.h"
#include "game/persistence/settings.h"
#include "platform/files.h"
#include "platform/mixer/mixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Low byte first, as RIFF files store numbers; the cast drops everything above bit 15, so callers
// may pass wider values.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Builds on Put16, low half first: 88200 (0x15888) becomes the bytes 88 58 01 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Effect files of the game's format (22050 Hz, 16-bit stereo), one second of noise each.
std::filesystem::path WriteEffectFiles() {
    // The process id keeps simultaneous runs apart; both benchmarks of one run share this path, so
    // each writes the files afresh.
    const auto dir =
        std::filesystem::temp_directory_path() / ("md_mixer_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Data" / "Se");
    uint32_t seed = 12345;
    for (const char* name : md::SoundEffectFiles) {
        const uint32_t frames = 22050;
        std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
        // The RIFF size counts what follows this field: 36 bytes of headers plus 22050 * 4 = 88200
        // bytes of samples, 88236 in all.
        Put32(w, 36 + frames * 4);
        w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        Put32(w, 16);
        Put16(w, 1);
        Put16(w, 2);
        Put32(w, 22050);
        Put32(w, 22050 * 4);
        Put16(w, 4);
        Put16(w, 16);
        w.insert(w.end(), {'d', 'a', 't', 'a'});
        Put32(w, frames * 4);
        for (uint32_t i = 0; i < frames * 2; ++i) {
            // Unsigned arithmetic wraps by design. The seed carries on from file to file, so the
            // effects differ from one another but are the same in every run.
            seed = seed * 1664525u + 1013904223u;
            // The mask keeps samples within 0..8191, a quarter of the 16-bit peak.
            Put16(w, (seed >> 16) & 0x1FFF);
        }
        std::ofstream(dir / "Data" / "Se" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(w.data()), static_cast<std::streamsize>(w.size()));
    }
    return dir;
}

void BM_MixThirteenEffects(benchmark::State& state) {
    platform::SetProgramDirForTests(WriteEffectFiles());
    platform::Mixer& mixer = md::EffectsMixer();
    mixer.OpenManual(platform::Mixer::kDefaultRate);
    md::SetUpSoundEffects();
    for (int id = 0; id < md::kSoundEffectCount; ++id) {
        const int buffer = md::SoundEffects.SoundBuffers[static_cast<size_t>(id)];
        // Spreads the buffers evenly around the centre: id 0 gets -1800, id 6 gets 0 and id 12
        // gets 1800.
        mixer.SetPan(buffer, (id - 6) * 300);
        mixer.SetVolume(buffer, -400);
        mixer.Play(buffer, true);
    }
    const int frames = platform::Mixer::kDefaultCallbackFrames;
    std::vector<int16_t> out(static_cast<size_t>(2 * frames));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Render(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds of sound rendered. A 512-frame buffer at 44100 Hz lasts about 11.6 ms, so a Render
    // call of 0.116 ms comes out as 1 percent.
    const double played = static_cast<double>(state.iterations()) * frames / platform::Mixer::kDefaultRate;
    state.counters["cpu_share_pct"] = 100.0 * spent / played;
    md::ReleaseSoundEffects();
    // Deletes whatever the program folder is at this point, so it must still be the temporary one
    // set at the top.
    std::filesystem::remove_all(platform::ProgramDir());
}
BENCHMARK(BM_MixThirteenEffects);

void BM_PlayToFirstSample(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SetProgramDirForTests(WriteEffectFiles());
    md::Settings.SeVolume = 3;
    platform::Mixer& mixer = md::EffectsMixer();
    if (!mixer.OpenSdl()) {
        state.SkipWithError("no SDL audio device");
        return;
    }
    md::SetUpSoundEffects();
    double worst = 0.0, total = 0.0;
    int64_t count = 0;
    int id = 0;
    for (auto _ : state) {
        const int buffer = md::SoundEffects.SoundBuffers[static_cast<size_t>(id)];
        // Start at every phase of the device period, not just after a callback.
        std::this_thread::sleep_for(std::chrono::microseconds(count++ * 3779 % 12000));
        const auto before = std::chrono::steady_clock::now();
        md::PlaySoundEffect(id, 180);
        std::optional<std::chrono::steady_clock::time_point> first;
        // Once the ids come round again a buffer may still report the time of its earlier start,
        // so times older than this call are passed over.
        while (!(first = mixer.FirstSampleTime(buffer)) || *first < before) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const double ms = std::chrono::duration<double, std::milli>(*first - before).count();
        // Only the delay is reported, in seconds, which leaves the sleeps out. It ends at the
        // mixer's own timestamp, so the 100 microsecond polling does not blur it.
        state.SetIterationTime(ms / 1000.0);
        worst = std::max(worst, ms);
        total += ms;
        id = (id + 1) % md::kSoundEffectCount;
    }
    state.counters["mean_ms"] = total / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst;
    md::ReleaseSoundEffects();
    std::filesystem::remove_all(platform::ProgramDir());
}
// With a fixed count, 200 starts go through the thirteen effects fifteen times and five more.
BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
