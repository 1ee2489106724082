// Plays a dense song on the real timer thread (silent output) for a while and reports the timer
// period, each event's lateness past its deadline, the drift of the n-th event from n x period,
// and the CPU share of the timer thread.
//   warble_timer_lateness [seconds=30]
#include "dense_song.h"
#include "warble/midi/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace warble::midi;
using Clock = std::chrono::steady_clock;

namespace {
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    SilentOutput out;
    ThreadTimer timer;
    timer.KeepLog(static_cast<size_t>(seconds) * 120);
    Player player(out, timer);
    // 150 beats per minute: 2.5 quarters a second; long enough that the song does not loop.
    const auto image = warble::testing::DenseSong(seconds * 5 / 2 + 8, 400000).Image();
    player.ReadBytes(image.data(), image.size());

    const auto cpu0 = timer.ThreadCpuTime();
    const auto wall0 = Clock::now();
    player.Play();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    player.Stop();
    timer.WaitIdle();
    const auto wall = Clock::now() - wall0;
    const auto cpu = timer.ThreadCpuTime() - cpu0;

    // The run's main timer: the one started by the song's tempo event, with the most events.
    const auto log = timer.Log();
    uint32_t mainId = 0;
    size_t most = 0;
    for (size_t i = 0; i < log.size();) {
        size_t j = i;
        while (j < log.size() && log[j].TimerId == log[i].TimerId) ++j;
        if (j - i > most) most = j - i, mainId = log[i].TimerId;
        i = j;
    }
    std::vector<double> late;
    const ThreadTimer::Fired* first = nullptr;
    const ThreadTimer::Fired* last = nullptr;
    for (const auto& f : log) {
        if (f.TimerId != mainId) continue;
        late.push_back(Ms(f.Began - f.Deadline));
        if (!first) first = &f;
        last = &f;
    }
    if (late.size() < 2) {
        std::fprintf(stderr, "too few timer events\n");
        return 1;
    }
    const size_t worst = static_cast<size_t>(std::max_element(late.begin(), late.end()) - late.begin());
    std::vector<double> sorted = late;
    std::sort(sorted.begin(), sorted.end());
    const auto pct = [&](double p) { return sorted[static_cast<size_t>(p * double(sorted.size() - 1))]; };
    const double period = player.State().PeriodMs;
    const double span = Ms(last->Began - first->Began);
    const double ideal = double(last->Index - first->Index) * period;

    std::printf("events %zu over %.1f s (period %.0f ms, %u ticks per event, %llu skipped)\n", late.size(),
                Ms(wall) / 1000.0, period, player.State().TicksPerEvent,
                static_cast<unsigned long long>(timer.SkippedEvents()));
    std::printf("mean period  %.4f ms\n", span / double(last->Index - first->Index));
    std::printf("lateness     p50 %.3f ms  p99 %.3f ms  max %.3f ms (event %zu of the timer)\n", pct(0.5),
                pct(0.99), sorted.back(), worst + 1);
    std::printf("drift        event %llu at %.3f ms from event %llu, n x period = %.3f ms: %+.3f ms\n",
                static_cast<unsigned long long>(last->Index), span,
                static_cast<unsigned long long>(first->Index), ideal, span - ideal);
    std::printf("timer thread CPU %.3f %% of one core (%llu messages sent)\n",
                100.0 * double(cpu.count()) /
                    double(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()),
                static_cast<unsigned long long>(out.ShortCount()));
    return 0;
}
