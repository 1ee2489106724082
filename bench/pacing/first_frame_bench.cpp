// The time from the program's start to its first game frame on the screen, with a sound device
// (SDL's dummy audio driver, which always opens) and with the environment's own sound set-up (on a
// machine without a sound card: the failed probe and the silent fallback). Each run is a fresh
// process started by this one; the median of several runs is reported.
// Needs a display (DISPLAY set; Xvfb with a window manager will do).
// Usage: first_frame_bench [runs]
#include "child_run.h"
#include "game/runtime/window.h"
#include "game/session/loop_flags.h"
#include "game/shell/startup.h"
#include "platform/files.h"
#include "platform/mixer/mixer.h"
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using benchutil::NowMs;

// A game frame shows something in the playfield above the loading screen's line: stars, the
// HUD, the fade curtain. A loading screen is black there.
bool IsGameFrame(const platform::Surface& frame) {
    const int left = frame.Width == 640 ? 140 : 0;
    for (int y = 0; y < 440; ++y)
        for (int x = left; x < left + 360; ++x)
            if (platform::GetPixel(frame, x, y) != 0) return true;
    return false;
}

class FirstFramePlatform : public platform::SdlPlatform {
  public:
    double FirstGameFrameMs = -1;
    bool SoundDevice = false;
    void Present(const platform::Surface& frame, platform::ColumnBand lit) override {
        SdlPlatform::Present(frame, lit);
        if (FirstGameFrameMs >= 0 || !md::Startup.InitDone || !IsGameFrame(frame)) return;
        FirstGameFrameMs = NowMs();
        SoundDevice = platform::GameMixer().Kind() == platform::DeviceKind::Sdl;
        md::RequestQuitAll();
    }
};

// The child: runs the program and prints the moment of its first game frame.
int RunOnce() {
    platform::SetProgramDirForTests(MD_BENCH_DIST_DIR); // the program's folder with its Data
    FirstFramePlatform plat;
    platform::InstallPlatform(&plat);
    md::Main();
    platform::InstallPlatform(nullptr);
    std::printf("%.3f %d\n", plat.FirstGameFrameMs, plat.SoundDevice ? 1 : 0);
    return plat.FirstGameFrameMs >= 0 ? 0 : 1;
}

struct Run {
    double Ms = -1;
    bool Sound = false;
};

// One fresh start of the program, with audioDriver as SDL's audio driver (none: as set).
Run Measure(const char* audioDriver) {
    if (audioDriver) setenv("SDL_AUDIODRIVER", audioDriver, 1);
    const benchutil::ChildRun child = benchutil::RunSelf({"--child"});
    double at = -1;
    int sound = 0;
    if (!child.Ok || std::sscanf(child.Out.c_str(), "%lf %d", &at, &sound) != 2 || at < 0) return {};
    return Run{at - child.StartMs, sound != 0};
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return RunOnce();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* own = std::getenv("SDL_AUDIODRIVER");
    const std::string ownDriver = own ? own : "";
    struct Case {
        const char* Name;
        const char* Driver;
    };
    const Case cases[] = {
        {"with a sound device (dummy driver)", "dummy"                          },
        {"with this machine's sound set-up",   own ? ownDriver.c_str() : nullptr}
    };
    int failures = 0;
    for (const Case& c : cases) {
        if (!c.Driver) unsetenv("SDL_AUDIODRIVER");
        std::vector<double> ms;
        bool sound = false;
        for (int i = 0; i < runs; ++i) {
            const Run r = Measure(c.Driver);
            if (r.Ms < 0) {
                ++failures;
                continue;
            }
            ms.push_back(r.Ms);
            sound = r.Sound;
        }
        if (ms.empty()) {
            std::printf("first_frame_bench: %s: no run reached a game frame\n", c.Name);
            continue;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("first_frame_bench: %s (%s): first game frame %.0f ms after start (median of %zu, "
                    "%.0f..%.0f)\n",
                    c.Name, sound ? "device opened" : "no device, silent", ms[ms.size() / 2], ms.size(),
                    ms.front(), ms.back());
    }
    return failures == 0 ? 0 : 1;
}
