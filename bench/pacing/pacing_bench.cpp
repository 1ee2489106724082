// Paces frames on the real clock and reports how far each frame's end lies from its deadline,
// and the CPU share of the process. Usage: pacing_bench [frames] [--busy]
// --busy replaces the sleeping wait by a pure busy wait on the millisecond clock, for comparison.
#include "game/persistence/settings.h"
#include "game/render/display.h"
#include "game/runtime/pacing.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/precise_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Headless in every way but the clock, which is the real one.
class RealClockPlatform : public platform::HeadlessPlatform {
  public:
    bool Busy = false;
    uint32_t NowMs() override { return platform::MonotonicMs(); }
    void WaitUntil(uint32_t deadline) override {
        if (!Busy) return platform::WaitUntilMs(deadline);
        while (static_cast<int32_t>(platform::MonotonicMs() - deadline) < 0) {
        }
    }
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(std::llround(p * static_cast<double>(v.size() - 1))));
    return v[i];
}

} // namespace

int main(int argc, char** argv) {
    int frames = 480;
    RealClockPlatform plat;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0)
            plat.Busy = true;
        else
            frames = std::max(10, std::atoi(argv[i]));
    }
    plat.CaptureFrames = false;
    platform::InstallPlatform(&plat);
    md::Display.BackSurface = platform::CreateSurface(360, 480, 32);
    md::Settings.Windowed = 1;

    std::vector<double> errorMs;
    errorMs.reserve(static_cast<size_t>(frames));
    md::StartPacing();
    const double cpu0 = CpuSeconds();
    const int64_t wall0 = NowNs();
    for (int f = 0; f < frames; ++f) {
        md::ClearDrawingSurface(); // the work of an empty frame
        plat.Present(md::Display.BackSurface, md::LitColumns());
        md::PaceFrameWith(0);
        const int64_t endNs = NowNs();
        // The deadline in nanoseconds: the millisecond clock's 32-bit value widened back.
        const int64_t nowMs = endNs / 1000000;
        const int64_t deadlineMs =
            nowMs - static_cast<int32_t>(static_cast<uint32_t>(nowMs) -
                                         static_cast<uint32_t>(md::Pacing.FrameDeadline));
        errorMs.push_back(static_cast<double>(endNs - deadlineMs * 1000000) / 1e6);
    }
    const double wall = static_cast<double>(NowNs() - wall0) / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    std::printf("pacing_bench: %d frames in %.2f s (%.2f fps), wait: %s\n", frames, wall, frames / wall,
                plat.Busy ? "busy" : "sleep then spin");
    std::printf("deadline error ms: p50 %.3f  p99 %.3f  max %.3f\n", Percentile(errorMs, 0.5),
                Percentile(errorMs, 0.99), *std::max_element(errorMs.begin(), errorMs.end()));
    std::printf("cpu share of one core: %.1f %%\n", 100.0 * cpu / wall);
    platform::InstallPlatform(nullptr);
    return 0;
}
