// Starts the program on the real platform and reports the time from entry to the first frame on
// the screen, then ends it. Needs a display (DISPLAY set; Xvfb will do).
#include "game/runtime/display_setup.h"
#include "game/runtime/window.h"
#include "game/session/loop_flags.h"
#include "game/shell/startup.h"
#include "platform/files.h"
#include "platform/sdl/sdl_platform.h"

#include <cstdio>
#include <ctime>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

class FirstFramePlatform : public platform::SdlPlatform {
  public:
    double FirstPresentMs = -1;
    void Present(const platform::Surface& frame) override {
        SdlPlatform::Present(frame);
        if (FirstPresentMs < 0) FirstPresentMs = NowMs();
        // Start-up shows the loading screen before the loops run: ask every loop to end.
        md::RequestQuitAll();
    }
};

} // namespace

int main() {
    const double start = NowMs();
    platform::SetProgramDirForTests(MD_BENCH_DIST_DIR); // the program's folder with its Data
    FirstFramePlatform plat;
    platform::InstallPlatform(&plat);
    md::Main();
    platform::InstallPlatform(nullptr);
    std::printf("first_frame_bench: first frame shown %.1f ms after start\n", plat.FirstPresentMs - start);
    return 0;
}
