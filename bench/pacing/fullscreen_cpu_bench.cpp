// The full-screen game's CPU share, in play (Enter on the title and on stage select starts a
// game; the ship then idles), against a program that does nothing but present an empty
// 640 x 480 picture (the whole picture converted, uploaded and scaled every frame at 40 frames a
// second), both in the same X display one after the other; reported as a ratio (the game's share
// over the bare present's). Each is a fresh process; its own CPU time (every thread) over wall
// time, after a second of warming up.
// Needs a display (DISPLAY set; Xvfb with a window manager will do).
// Usage: fullscreen_cpu_bench [seconds]
#include "child_run.h"
#include "game/input/scan_codes.h"
#include "game/render/display.h"
#include "game/runtime/window.h"
#include "game/session/loop_flags.h"
#include "game/shell/startup.h"
#include "game/stage/stage_timeline.h"
#include "platform/files.h"
#include "platform/sdl/precise_clock.h"
#include "platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int WarmUpFrames = 40;
constexpr int GameWarmUpFrames = 160;   // the title, stage select, the stage's loading and a second of play
constexpr int EnterFrames[] = {10, 40}; // Enter on the title, then on stage select
constexpr uint32_t FrameMs = 25;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The share of one core between two marks.
struct Share {
    double Cpu0 = 0, Wall0 = 0;
    void Start() {
        Cpu0 = CpuSeconds();
        Wall0 = benchutil::NowMs();
    }
    double Percent() const { return 100.0 * (CpuSeconds() - Cpu0) * 1000.0 / (benchutil::NowMs() - Wall0); }
};

// The game's frames after its start-up, counted at every picture it shows; Enter pressed on the
// frames of EnterFrames.
class CountingPlatform : public platform::SdlPlatform {
  public:
    int Frames = 0;
    int Measured = 0;
    Share Span;
    double Result = -1;
    int32_t StageFrameAtStart = -1;
    void Present(const platform::Surface& frame, platform::ColumnBand lit) override {
        SdlPlatform::Present(frame, lit);
        if (!md::Startup.InitDone || Result >= 0) return;
        ++Frames;
        for (int f : EnterFrames)
            if (Frames == f)
                pending_.insert(pending_.end(), {
                                                    {md::KeyEnter, true },
                                                    {md::KeyEnter, false}
                });
        if (Frames == GameWarmUpFrames) {
            StageFrameAtStart = md::StageTimeline.StageFrame;
            Span.Start();
        }
        if (Frames == GameWarmUpFrames + Measured) {
            Result = Span.Percent();
            md::RequestQuitAll();
        }
    }
    int ReadKeyEvents(platform::KeyEvent* out, int max) override {
        int n = 0;
        for (; n < max && !pending_.empty(); ++n) {
            out[n] = pending_.front();
            pending_.erase(pending_.begin());
        }
        return n + SdlPlatform::ReadKeyEvents(out + n, max - n);
    }

  private:
    std::vector<platform::KeyEvent> pending_;
};

int RunGame(int frames) {
    platform::SetProgramDirForTests(MD_BENCH_DIST_DIR);
    CountingPlatform plat;
    plat.Measured = frames;
    platform::InstallPlatform(&plat);
    md::Startup.ScreenModeForThisRun = 0; // full screen
    md::Main();
    platform::InstallPlatform(nullptr);
    std::printf("%.2f\n", plat.Result);
    // The span must have been a stage in play.
    return plat.Result >= 0 && plat.StageFrameAtStart > 0 ? 0 : 1;
}

// A full-screen window showing an empty 640 x 480 picture, 16 bits converted to 32, uploaded
// whole and scaled to the screen with the aspect kept.
int RunPresentOnly(int frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("present only", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                          480, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480)
                 : nullptr;
    if (!texture) return 1;
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    platform::Surface picture = platform::CreateSurface(640, 480, 16);
    std::vector<uint32_t> pixels;
    Share span;
    uint32_t deadline = platform::MonotonicMs();
    for (int f = 0; f < WarmUpFrames + frames; ++f) {
        if (f == WarmUpFrames) span.Start();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        platform::FillSurface(picture, 0);
        platform::ConvertToXrgb(picture, pixels);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        deadline += FrameMs;
        platform::WaitUntilMs(deadline);
    }
    std::printf("%.2f\n", span.Percent());
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

double Measure(const char* mode, int frames) {
    const benchutil::ChildRun run = benchutil::RunSelf({mode, std::to_string(frames)});
    double percent = -1;
    if (!run.Ok || std::sscanf(run.Out.c_str(), "%lf", &percent) != 1) return -1;
    return percent;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--game") == 0) return RunGame(std::atoi(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], "--present-only") == 0) return RunPresentOnly(std::atoi(argv[2]));
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const int frames = seconds * 1000 / static_cast<int>(FrameMs);
    const double bare = Measure("--present-only", frames);
    const double game = Measure("--game", frames);
    if (bare <= 0 || game < 0) {
        std::printf("fullscreen_cpu_bench: a run failed (present only %.1f, game %.1f)\n", bare, game);
        return 1;
    }
    std::printf(
        "fullscreen_cpu_bench: %d frames each: game %.1f %% of a core, present only %.1f %%, ratio %.2f\n",
        frames, game, bare, game / bare);
    return 0;
}
