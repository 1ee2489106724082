// Runs md-sim over each whole stage (shot held, invincible, so every stage plays to its boss's
// end) with and without --draw and reports frames per second and the process's peak memory.
// The target: at least 4000 frames per second with drawing on the busiest stage.
// Then a whole two-lap game (autopilot, invincible) is recorded with --record and replayed with
// --verify, with and without drawing: the target is at least 100 times real time (4000 frames per
// second at the game's 40) with drawing.
//   sim_bench [extra md-sim arguments...]
#include "child_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Measure {
    std::string Fps = "?";
    std::string Frames = "?";
    std::string Ok; // --verify: stages ok / stages
    long PeakKb = 0;
};

// The value of key in md-sim's summary line.
std::string ValueOf(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key + "=");
    if (at == std::string::npos) return "?";
    const std::size_t start = at + key.size() + 1;
    return line.substr(start, line.find_first_of(" \n", start) - start);
}

Measure RunSim(std::vector<std::string> args) {
    args.insert(args.begin(), MD_SIM_PATH);
    const benchutil::ChildRun run = benchutil::RunProgram(MD_SIM_PATH, std::move(args), false);
    Measure m;
    m.PeakKb = run.PeakKb;
    m.Fps = ValueOf(run.Out, "fps");
    m.Frames = ValueOf(run.Out, "frames");
    m.Ok = ValueOf(run.Out, "ok") + "/" + ValueOf(run.Out, "stages");
    return m;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> extra(argv + 1, argv + argc);
    std::printf("%-6s %-7s %8s %10s %12s\n", "stage", "drawing", "frames", "fps", "peak memory");
    for (int stage = 0; stage < 5; ++stage) {
        for (bool draw : {false, true}) {
            std::vector<std::string> args = {"--stage", std::to_string(stage), "--input", "fire",
                                             "--invincible"};
            if (draw) args.push_back("--draw");
            args.insert(args.end(), extra.begin(), extra.end());
            const Measure m = RunSim(args);
            std::printf("%-6d %-7s %8s %10s %9ld KB\n", stage, draw ? "yes" : "no", m.Frames.c_str(),
                        m.Fps.c_str(), m.PeakKb);
        }
    }

    char folder[] = "/tmp/md_verify_bench_XXXXXX";
    if (::mkdtemp(folder) == nullptr) return 1;
    RunSim({"--game", "--input", "autopilot", "--invincible", "--record", folder});
    std::printf("\nverify of a whole two-lap game\n%-7s %8s %10s %10s %8s %12s\n", "drawing", "frames", "fps",
                "x realtime", "ok", "peak memory");
    for (bool draw : {false, true}) {
        std::vector<std::string> args = {"--verify", folder, "--invincible"};
        if (draw) args.push_back("--draw");
        const Measure m = RunSim(args);
        std::printf("%-7s %8s %10s %10.0f %8s %9ld KB\n", draw ? "yes" : "no", m.Frames.c_str(),
                    m.Fps.c_str(), std::atof(m.Fps.c_str()) / 40.0, m.Ok.c_str(), m.PeakKb);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
