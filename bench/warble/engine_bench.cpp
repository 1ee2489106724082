// Sequencer costs without real time: parsing, the length scan, and one timer event of a dense
// song (its share of a core is this time over the 10 ms period).
#include "dense_song.h"
#include "warble/midi/engine.h"
#include "warble/midi/reader.h"

#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
