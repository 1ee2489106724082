// A replay seek to the boss's arrival (frame 7000) in each stage of lap 2, as the program's seek
// key does it: every stage recorded alone (autopilot, invincible, so it reaches its boss), then
// re-simulated from its stage file to frame 7000 nine times. Reports the median and the slowest
// seek per stage; the target is under 150 ms on the busiest stage (the most enemy bullets).
//   seek_bench
#include "sim_run.h"

#include "game/flow/replay_seek.h"
#include "game/session/simulator.h"
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

int main() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("md_seek_bench_" + std::to_string(::getpid()));
    std::printf("%-6s %12s %8s %11s %11s\n", "stage", "bullets", "frame", "median ms", "slowest ms");
    double busiestMs = 0;
    int64_t busiestBullets = -1;
    for (int stage = 0; stage < 5; ++stage) {
        sim::SimOptions record;
        record.Stage = stage;
        record.Lap = 1;
        record.Input = sim::InputKind::Autopilot;
        record.Invincible = true;
        record.RecordDir = (root / std::to_string(stage)).string();
        sim::SimResult result;
        std::string error;
        if (!sim::RunSimulation(record, result, error)) {
            std::fprintf(stderr, "seek_bench: %s\n", error.c_str());
            return 1;
        }
        sim::SimOptions seek;
        seek.VerifyDir = record.RecordDir;
        seek.Invincible = true;
        seek.SeekFrame = md::BossArrivalFrame;
        std::vector<double> ms;
        int32_t frame = 0;
        for (int run = 0; run < 9; ++run) {
            auto plat = std::make_unique<platform::HeadlessPlatform>();
            sim::SetUpStoredStage(seek, *plat, stage, 1, stage);
            const auto start = std::chrono::steady_clock::now();
            const md::SeekResult r = md::SeekReplayStage(md::BossArrivalFrame);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            frame = r.Frame;
            if (r.End == md::SeekEnd::Differs) {
                std::fprintf(stderr, "seek_bench: stage %d differs at frame %d\n", stage, r.DiffersAt);
                return 1;
            }
            platform::InstallPlatform(nullptr);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-6d %12lld %8d %11.1f %11.1f\n", stage,
                    static_cast<long long>(result.EnemyBulletsFired), frame, ms[ms.size() / 2], ms.back());
        if (result.EnemyBulletsFired > busiestBullets) {
            busiestBullets = result.EnemyBulletsFired;
            busiestMs = ms[ms.size() / 2];
        }
    }
    fs::remove_all(root);
    std::printf("busiest stage of lap 2: seek to frame %d in %.1f ms (target: under 150 ms)\n",
                md::BossArrivalFrame, busiestMs);
    return 0;
}
