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
// Idle: the game on its title screen, no key pressed, with a fresh Data folder (no stored game, so
// the title's demo cannot start), in the 360 x 480 window and full screen on a private 640 x 480
// display (Xvfb with openbox), where the full-screen window shows the picture at its size; each
// against the bare presenter on the same display.
// Needs a display (DISPLAY set; Xvfb with a window manager will do); the 640 x 480 series need Xvfb
// and openbox on PATH.
// Usage: fullscreen_cpu_bench [seconds] [rounds]
#include "child_run.h"
#include "game/input/scan_codes.h"
#include "game/persistence/ranking.h"
#include "game/render/display.h"
#include "game/runtime/window.h"
#include "game/session/loop_flags.h"
#include "game/shell/startup.h"
#include "game/stage/stage_timeline.h"
#include "platform/files.h"
#include "platform/sdl/precise_clock.h"
#include "platform/sdl/sdl_platform.h"
#include "private_display.h"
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
    bool Idle = false; // no key pressed: the title screen throughout
    int Frames = 0;
    int Measured = 0;
    int StoredGamesAtStart = -1;
    Share Span;
    double Result = -1;
    int32_t StageFrameAtStart = -1;
    void Present(const platform::Surface& frame, platform::ColumnBand lit) override {
        SdlPlatform::Present(frame, lit);
        if (!md::Startup.InitDone || Result >= 0) return;
        ++Frames;
        const int warmUp = Idle ? WarmUpFrames : GameWarmUpFrames;
        for (int f : EnterFrames)
            if (!Idle && Frames == f)
                pending_.insert(pending_.end(), {
                                                    {md::KeyEnter, true },
                                                    {md::KeyEnter, false}
                });
        if (Frames == warmUp) {
            StageFrameAtStart = md::StageTimeline.StageFrame;
            StoredGamesAtStart = md::StoredGameCount();
            Span.Start();
        }
        if (Frames == warmUp + Measured) {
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

// windowed: 0 full screen, 1 a window. idle: the title screen with no key pressed, the program's
// folder programDir.
int RunGame(int windowed, int frames, bool idle = false, const char* programDir = MD_BENCH_DIST_DIR) {
    platform::SetProgramDirForTests(programDir);
    CountingPlatform plat;
    plat.Idle = idle;
    plat.Measured = frames;
    platform::InstallPlatform(&plat);
    md::Startup.ScreenModeForThisRun = windowed;
    md::Main();
    platform::InstallPlatform(nullptr);
    std::printf("%.2f\n", plat.Result);
    // Idle, no game can have run (not even the demo); otherwise the span must have been a stage in play.
    if (idle) return plat.Result >= 0 && plat.StoredGamesAtStart == 0 ? 0 : 1;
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

// A program folder whose Data holds the game's files and nothing the game has written (made anew):
// links to the built program's libraries, locale and Data's subfolders.
bool FreshProgramDir(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path from = MD_BENCH_DIST_DIR;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(fs::path(dir) / "Data", ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
        if (e.path().filename().string().rfind("libwarble", 0) == 0 || e.path().filename() == "locale")
            fs::create_symlink(e.path(), fs::path(dir) / e.path().filename(), ec);
    for (const char* sub : {"Bgm", "Graphics", "Se"})
        fs::create_directory_symlink(from / "Data" / sub, fs::path(dir) / "Data" / sub, ec);
    return !ec;
}

Result Measure(const char* program, int windowed, int frames, const std::string& extra = {}) {
    std::vector<std::string> args = {program, std::to_string(windowed), std::to_string(frames)};
    if (!extra.empty()) args.push_back(extra);
    const benchutil::ChildRun run = benchutil::RunSelf(args);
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
    if (argc > 4 && std::strcmp(argv[1], "--idle") == 0)
        return RunGame(std::atoi(argv[2]), std::atoi(argv[3]), true, argv[4]);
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
        bool Small = false; // on the private 640 x 480 display
    };
    std::vector<Series> series = {
        {"full screen, bare presenter", "--present-only", 0, false, {}, {}},
        {"full screen, game in play",   "--game",         0, false, {}, {}},
        {"window, bare presenter",      "--present-only", 1, false, {}, {}},
        {"window, game in play",        "--game",         1, false, {}, {}},
    };
    if (sound) series.push_back({"full screen, game in play with sound", "--game", 0, true, {}, {}});
    // Idle on the title, in a window and full screen on a 640 x 480 display.
    const size_t idle = series.size();
    const std::string fresh = dir + "/program";
    benchutil::PrivateDisplay small;
    const bool smallDisplay = small.Start("640x480");
    series.push_back({"idle window, game on title", "--idle", 1, false, {}, {}, false});
    if (smallDisplay) {
        series.push_back({"idle 640x480, bare presenter", "--present-only", 0, false, {}, {}, true});
        series.push_back({"idle 640x480, game on title", "--idle", 0, false, {}, {}, true});
    }
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        for (Series& s : series) {
            if (s.Sound) {
                server.Use();
                setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
            }
            if (s.Small) setenv("DISPLAY", small.Name().c_str(), 1);
            const bool idleGame = std::strcmp(s.Program, "--idle") == 0;
            const Result m = idleGame && !FreshProgramDir(fresh)
                                 ? Result{}
                                 : Measure(s.Program, s.Windowed, frames, idleGame ? fresh : "");
            if (s.Small) setenv("DISPLAY", display.c_str(), 1);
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
    std::printf(", idle window ratio %.2f", ratio(idle, 2));
    if (smallDisplay) std::printf(", idle 640x480 ratio %.2f", ratio(idle + 2, idle + 1));
    std::printf(" (load average %.2f)%s\n", benchutil::LoadAverage(),
                sound ? "" : "; no sound server could be started");
    if (!smallDisplay) std::printf("fullscreen_cpu_bench: no 640 x 480 display could be started\n");
    return failures == 0 ? 0 : 1;
}
