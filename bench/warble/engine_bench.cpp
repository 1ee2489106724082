// Sequencer costs without real time: parsing, the length scan, and one timer event of a dense
// song (its share of a core is this time over the 10 ms period). At the extreme tempo: one timer
// start, and how long a stop waits for a tick that meets 400 tempo events.
#include "dense_song.h"
#include "warble/midi/engine.h"
#include "warble/midi/reader.h"
#include "warble/testing/manual_timer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

using namespace warble::midi;

static void BM_ParseSong(benchmark::State& state) {
    const auto image = warble::testing::DenseSong(80).Image();
    for (auto _ : state) {
        Sequencer seq;
        benchmark::DoNotOptimize(ParseSong(seq, image.data(), image.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_ParseSong);

static void BM_ScanSong(benchmark::State& state) {
    const auto image = warble::testing::DenseSong(80).Image();
    Sequencer seq;
    ParseSong(seq, image.data(), image.size());
    for (auto _ : state) {
        seq.SongLength = 0;
        ScanSong(seq);
        benchmark::DoNotOptimize(seq.SongLength);
    }
}
BENCHMARK(BM_ScanSong);

static void BM_TimerEventDenseSong(benchmark::State& state) {
    const auto image = warble::testing::DenseSong(80).Image();
    SilentOutput out;
    ManualTimer timer;
    Player player(out, timer);
    player.ReadBytes(image.data(), image.size());
    player.Play();
    for (auto _ : state) timer.Fire(); // loops at the end of the song
    state.counters["msgs_per_event"] = benchmark::Counter(
        double(out.ShortCount()) / double(state.iterations()), benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_TimerEventDenseSong);

// One timer start at 65535 beats per minute and the largest tempo percentage.
static void BM_StartTimerExtremeTempo(benchmark::State& state) {
    const auto image = warble::testing::TempoRun(1).Image();
    SilentOutput out;
    ManualTimer timer;
    Player player(out, timer);
    player.ReadBytes(image.data(), image.size());
    player.Play();
    timer.Fire();                                  // takes up the song's tempo
    for (auto _ : state) player.SetTempo(1000000); // restarts the running timer
    state.counters["ticks_per_event"] = player.State().TicksPerEvent;
}
BENCHMARK(BM_StartTimerExtremeTempo);

// A stop made while the real timer's first tick works through 400 tempo events at 1000000 %.
static void BM_StopDuringTempoRunTick(benchmark::State& state) {
    const auto image = warble::testing::TempoRun(400).Image();
    SilentOutput out;
    ThreadTimer timer;
    Player player(out, timer);
    player.ReadBytes(image.data(), image.size());
    player.SetTempo(1000000);
    for (auto _ : state) {
        const uint64_t before = player.TimerEvents();
        player.Play();
        while (player.TimerEvents() == before) std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        player.Stop();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StopDuringTempoRunTick)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
