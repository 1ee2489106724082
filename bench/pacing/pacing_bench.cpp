// Paces frames on the real clock and reports how far each frame's end lies from its deadline,
// the CPU share of the process and whether the wait ran realtime. Usage: pacing_bench [frames] [--busy]
// --busy runs a second round while a CPU hog runs on every core (one child process each), and
// reports both rounds.
#include "game/persistence/settings.h"
#include "game/render/display.h"
#include "game/runtime/pacing.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/precise_clock.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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

// Headless in every way but the clock and the wait, which are the real ones.
class RealClockPlatform : public platform::HeadlessPlatform {
  public:
    uint32_t NowMs() override { return platform::MonotonicMs(); }
    void WaitUntil(uint32_t deadline) override { platform::WaitUntilMs(deadline); }
};

// One spinning child process per core, each in a session of its own (so a desktop's scheduler
// groups them as it would other programs, not with this one); they die with this process.
std::vector<pid_t> StartHogs() {
    std::vector<pid_t> hogs;
    const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    for (long i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setsid();
            volatile uint64_t n = 0;
            for (;;) n = n + 1;
        }
        if (pid > 0) hogs.push_back(pid);
    }
    return hogs;
}

void StopHogs(const std::vector<pid_t>& hogs) {
    for (pid_t pid : hogs) kill(pid, SIGKILL);
    for (pid_t pid : hogs) waitpid(pid, nullptr, 0);
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(std::llround(p * static_cast<double>(v.size() - 1))));
    return v[i];
}

struct Round {
    std::vector<double> ErrorMs;
    double Wall = 0, Cpu = 0;
};

Round PaceFrames(RealClockPlatform& plat, int frames) {
    Round r;
    r.ErrorMs.reserve(static_cast<size_t>(frames));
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
        r.ErrorMs.push_back(static_cast<double>(endNs - deadlineMs * 1000000) / 1e6);
    }
    r.Wall = static_cast<double>(NowNs() - wall0) / 1e9;
    r.Cpu = CpuSeconds() - cpu0;
    return r;
}

void Report(const char* name, const Round& r, int frames) {
    std::printf("%s: %d frames in %.2f s (%.2f fps)\n", name, frames, r.Wall, frames / r.Wall);
    std::printf("%s: deadline error ms: p50 %.3f  p99 %.3f  max %.3f\n", name, Percentile(r.ErrorMs, 0.5),
                Percentile(r.ErrorMs, 0.99), *std::max_element(r.ErrorMs.begin(), r.ErrorMs.end()));
    std::printf("%s: cpu share of one core: %.2f %%\n", name, 100.0 * r.Cpu / r.Wall);
    const platform::WaitPriority p = platform::CurrentWaitPriority();
    std::printf("%s: wait %s\n", name,
                p == platform::WaitPriority::Realtime  ? "realtime"
                : p == platform::WaitPriority::Refused ? "at the thread's own policy (realtime refused)"
                                                       : "at the thread's own policy");
}

} // namespace

int main(int argc, char** argv) {
    int frames = 480;
    bool busy = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0)
            busy = true;
        else
            frames = std::max(10, std::atoi(argv[i]));
    }
    RealClockPlatform plat;
    plat.CaptureFrames = false;
    platform::InstallPlatform(&plat);
    md::Display.BackSurface = platform::CreateSurface(360, 480, 32);
    md::Settings.Windowed = 1;

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("pacing_bench: load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    Report("idle", PaceFrames(plat, frames), frames);
    if (busy) {
        const std::vector<pid_t> hogs = StartHogs();
        std::printf("loaded: %zu hogs\n", hogs.size());
        const Round loaded = PaceFrames(plat, frames);
        StopHogs(hogs);
        Report("loaded", loaded, frames);
    }
    platform::InstallPlatform(nullptr);
    return 0;
}
