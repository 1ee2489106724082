// The game's CPU share in play (Enter on the title and on stage select starts a game; the ship then
// idles), in full screen and in a window, each against a bare presenter of the same picture on the
// same renderer the game gets (without a graphics device: SDL's software renderer with framebuffer
// acceleration off): a program that does nothing but convert, upload and show an empty picture at 40
// frames a second (full screen: the 640 x 480 picture scaled to the screen with the aspect kept;
// window: 360 x 480 at its own size). The game runs with no sound device; when a private sound server
// can be started (PulseAudio with a null sink), the full-screen game is measured again with music and
// effects playing through it. Each measurement is a fresh process, its own CPU time (every thread)
// over wall time after a warm-up; the rounds interleave the programs and every figure is the median of
// its rounds, printed with the load average.
// Needs a display (DISPLAY set; Xvfb with a window manager will do).
// Usage: fullscreen_cpu_bench [seconds] [rounds]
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
#include "sound_server.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// windowed: 0 full screen, 1 a window.
int RunGame(int windowed, int frames) {
    platform::SetProgramDirForTests(MD_BENCH_DIST_DIR);
    CountingPlatform plat;
    plat.Measured = frames;
    platform::InstallPlatform(&plat);
    md::Startup.ScreenModeForThisRun = windowed;
    md::Main();
    platform::InstallPlatform(nullptr);
    std::printf("%.2f\n", plat.Result);
    // The span must have been a stage in play.
    return plat.Result >= 0 && plat.StageFrameAtStart > 0 ? 0 : 1;
}

// The bare presenter. Full screen: an empty 640 x 480 picture, 16 bits converted to 32, uploaded
// whole and scaled to the screen with the aspect kept. Window: an empty 360 x 480 picture of 32
// bits uploaded and shown at its size. The renderer is chosen as the game's platform chooses it (the
// platform object sets SDL's hints and starts its video).
int RunPresentOnly(int windowed, int frames) {
    platform::SdlPlatform hints;
    const int w = windowed ? 360 : 640, h = 480;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool opengl = !driver || std::string(driver).rfind("opengl", 0) == 0;
    const Uint32 flags = (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) | (opengl ? SDL_WINDOW_OPENGL : 0);
    SDL_Window* window =
        SDL_CreateWindow("present only", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h)
                 : nullptr;
    if (!texture) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_RenderSetLogicalSize(renderer, w, h);
    platform::Surface picture = platform::CreateSurface(w, h, windowed ? 32 : 16);
    std::vector<uint32_t> pixels;
    Share span;
    uint32_t deadline = platform::MonotonicMs();
    for (int f = 0; f < WarmUpFrames + frames; ++f) {
        if (f == WarmUpFrames) span.Start();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        platform::FillSurface(picture, 0);
        if (windowed) {
            SDL_UpdateTexture(texture, nullptr, picture.Pixels32.data(), w * 4);
        } else {
            platform::ConvertToXrgb(picture, pixels);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        deadline += FrameMs;
        platform::WaitUntilMs(deadline);
    }
    std::printf("%.2f %s\n", span.Percent(), info.name ? info.name : "?");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

// The environment of a game without any sound device: no sound server, no sound card, no SDL audio.
void NoSound(const std::string& dir) {
    const std::string alsa = dir + "/alsa.conf";
    const std::ofstream empty(alsa); // an ALSA configuration without a single device
    setenv("PULSE_SERVER", ("unix:" + dir + "/no-pulse").c_str(), 1);
    setenv("PIPEWIRE_REMOTE", (dir + "/no-pipewire").c_str(), 1);
    setenv("ALSA_CONFIG_PATH", alsa.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
}

struct Result {
    double Percent = -1;
    std::string Renderer;
};

Result Measure(const char* program, int windowed, int frames) {
    const benchutil::ChildRun run =
        benchutil::RunSelf({program, std::to_string(windowed), std::to_string(frames)});
    Result r;
    char name[64] = "";
    if (!run.Ok || std::sscanf(run.Out.c_str(), "%lf %63s", &r.Percent, name) < 1) return Result{};
    r.Renderer = name;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--game") == 0)
        return RunGame(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc > 3 && std::strcmp(argv[1], "--present-only") == 0)
        return RunPresentOnly(std::atoi(argv[2]), std::atoi(argv[3]));
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int frames = seconds * 1000 / static_cast<int>(FrameMs);
    char dirTemplate[] = "/tmp/fullscreen-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) return 1;
    const std::string dir = dirTemplate;
    NoSound(dir);
    const std::string silentPulse = getenv("PULSE_SERVER");
    benchutil::SoundServer server;
    const bool sound = server.Start(dir);
    setenv("PULSE_SERVER", silentPulse.c_str(), 1);

    struct Series {
        const char* Name;
        const char* Program;
        int Windowed;
        bool Sound;
        std::vector<double> Percent;
        std::string Renderer;
    };
    std::vector<Series> series = {
        {"full screen, bare presenter", "--present-only", 0, false, {}, {}},
        {"full screen, game in play",   "--game",         0, false, {}, {}},
        {"window, bare presenter",      "--present-only", 1, false, {}, {}},
        {"window, game in play",        "--game",         1, false, {}, {}},
    };
    if (sound) series.push_back({"full screen, game in play with sound", "--game", 0, true, {}, {}});
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        for (Series& s : series) {
            if (s.Sound) {
                server.Use();
                setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
            }
            const Result m = Measure(s.Program, s.Windowed, frames);
            if (s.Sound) NoSound(dir);
            if (m.Percent < 0) {
                ++failures;
                continue;
            }
            s.Percent.push_back(m.Percent);
            if (!m.Renderer.empty()) s.Renderer = m.Renderer;
        }
        std::printf("round %d done, load average %.2f\n", r + 1, benchutil::LoadAverage());
    }
    std::filesystem::remove_all(dir);
    for (const Series& s : series)
        std::printf("fullscreen_cpu_bench: %-38s %5.1f %% of a core%s%s\n", s.Name,
                    benchutil::Median(s.Percent), s.Renderer.empty() ? "" : ", renderer ",
                    s.Renderer.c_str());
    const auto ratio = [&](size_t a, size_t b) {
        return benchutil::Median(series[a].Percent) / benchutil::Median(series[b].Percent);
    };
    std::printf(
        "fullscreen_cpu_bench: median of %d rounds of %d frames: full screen ratio %.2f, window ratio "
        "%.2f",
        rounds, frames, ratio(1, 0), ratio(3, 2));
    if (sound) std::printf(", with sound over silent %.2f", ratio(4, 1));
    std::printf(" (load average %.2f)%s\n", benchutil::LoadAverage(),
                sound ? "" : "; no sound server could be started");
    return failures == 0 ? 0 : 1;
}
