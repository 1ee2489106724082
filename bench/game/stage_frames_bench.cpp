// Whole game frames on the headless platform with the generated sheets: every update, the
// drawing and the pacing call (the virtual clock does not wait). One item is one frame, so
// items_per_second is frames per second; the game needs 40.
//   stage_frames_bench [--benchmark_filter=...]
#include "game/collisions/collisions.h"
#include "game/enemies/enemies.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/enemy_weapons/shapes.h"
#include "game/flow/game_driver.h"
#include "game/objects/pools.h"
#include "game/runtime/pacing.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "game/session/simulator.h"
#include "game/shell/headless_game.h"
#include "game/stage/pattern_list.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "sim_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace md;

// The generated Data/Graphics copied for this process (loading rewrites the files' first bytes).
const fs::path& DataCopy() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("md_stage_bench_" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "Data");
        fs::copy(fs::path(MD_BENCH_DIST_DIR) / "Data" / "Graphics", d / "Data" / "Graphics",
                 fs::copy_options::recursive);
        return d;
    }();
    return dir;
}

platform::HeadlessPlatform plat;

// A headless game of the screen depth with the sheets. No screen opens from inside a measured
// frame: a lost game just ends.
void SetUpGame(bool windowed) {
    plat = platform::HeadlessPlatform{};
    plat.CaptureFrames = false;
    platform::SetProgramDirForTests(DataCopy());
    StartHeadlessGame(plat, {.Windowed = windowed, .LoadSheets = true});
    GameHooks.PauseLoop = [] {};
    GameHooks.GameOverLoop = [] { LoopFlags.PlayEnd = True16; };
    GameHooks.ReplayNextStage = [] {};
    GameHooks.ReplayPrevStage = [] {};
    Collisions.PlayerHitSkipped = True16; // the ship is never lost: any number of frames can run
    Player.Lives = 2;
    Player.BombStock = 3;
    GameFlow.PlaybackMode = PlaybackLive;
    GameFlow.StartStage = -1;
    StartPacing();
    InitStage();
}

template <typename Record> void Place(Record& r, int32_t templateId, int i) {
    BindTemplate(r, templateId);
    r.X = static_cast<float>((i * 37) % 340);
    r.Y = static_cast<float>((i * 53) % 460);
    r.Blink = 1;
}

// A crowded screen: enemies on every layer, 300 enemy bullets, shots, items and explosions.
void Crowd() {
    for (int i = 0; i < 24; ++i) {
        ShipRecord& e = AppendSlot(Pools.EnemyShipList);
        BindTemplate(e, 3 + i % 21);
        e.X = static_cast<float>((i * 61) % 300);
        e.Y = static_cast<float>((i * 43) % 300);
        e.Layer = i % 3;
    }
    for (int i = 0; i < 300; ++i) Place(AppendSlot(Pools.EnemyBulletList), 27 + i % 7, i);
    for (int i = 0; i < 60; ++i) Place(AppendSlot(Pools.MyWeaponList), 24 + i % 3, i + 7);
    for (int i = 0; i < 40; ++i) Place(AppendSlot(Pools.ItemList), 34, i + 11);
    for (int i = 0; i < 30; ++i) Place(AppendSlot(Pools.BlastList), 37 + i % 2, i + 13);
    for (int i = 0; i < 20; ++i) Place(AppendSlot(Pools.FlashList), 36, i + 17);
    for (int i = 0; i < 40; ++i) Place(AppendSlot(Pools.DebrisList), 35, i + 19);
}

void RunFrames(benchmark::State& state, bool windowed, bool crowded) {
    SetUpGame(windowed);
    if (crowded) Crowd();
    for (auto _ : state) {
        if (!RunGameFrame()) state.SkipWithError("the game ended");
    }
    state.SetItemsProcessed(state.iterations());
    platform::SetProgramDirForTests({});
}

// The synthetic worst case: 100 armed enemies, 2000 enemy bullets (a tenth of them orbiting),
// 300 player shots. Every frame starts again from the same pools, so each item is that frame's
// update and drawing.
void HeavyCrowd() {
    Player.PlayerInvincible = True16;
    for (int i = 0; i < 100; ++i)
        CreateEnemy(-72, 0, static_cast<float>(20 + (i * 31) % 320), static_cast<float>(20 + (i * 47) % 260),
                    EntryCentred);
    for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>((i * 37) % 360), y = static_cast<float>((i * 53) % 480);
        if (i % 10 == 0)
            FireOrbitTrio(x, y, 0.5f, static_cast<float>(i % 360));
        else
            CreateEnemyBullet(x, y, 27 + i % 7, 0.5f, static_cast<float>(i % 360));
    }
    Pools.EnemyBulletList.resize(2000);
    for (int i = 0; i < 300; ++i) {
        CharacterRecord& s = AppendSlot(Pools.MyWeaponList);
        Place(s, 24 + i % 2, i + 7);
        s.VY = -1;
        s.Damage = 1;
    }
}

void RunHeavyFrames(benchmark::State& state, bool windowed) {
    SetUpGame(windowed);
    HeavyCrowd();
    const PoolState pools = Pools;
    const PatternListState patterns = Patterns;
    const PlayerState player = Player;
    for (auto _ : state) {
        state.PauseTiming();
        Pools = pools;
        Patterns = patterns;
        Player = player;
        state.ResumeTiming();
        if (!RunGameFrame()) state.SkipWithError("the game ended");
    }
    state.SetItemsProcessed(state.iterations());
    platform::SetProgramDirForTests({});
}

void BM_SyntheticHeavyFrameWindowed(benchmark::State& s) {
    RunHeavyFrames(s, true);
}
void BM_SyntheticHeavyFrameFullScreen(benchmark::State& s) {
    RunHeavyFrames(s, false);
}

// The heaviest moment of the stages, found with md-sim --trace: the fifth stage of the second
// lap with no input (the enemies live longest), 914 enemy bullets at frame 6413. The simulator
// plays up to 20 frames before it; the 40 frames from there are measured with drawing.
constexpr int64_t HeavyFrame = 6413;

void RunHeaviestMoment(benchmark::State& state, bool windowed) {
    sim::SimOptions o;
    o.Stage = 4;
    o.Lap = 1;
    o.Input = sim::InputKind::None;
    o.Invincible = true;
    o.Frames = HeavyFrame - 20;
    sim::SimResult r;
    std::string error;
    if (!sim::RunSimulation(o, r, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The game stays where the simulator left it; only the platform and the display are new.
    plat = platform::HeadlessPlatform{};
    plat.CaptureFrames = false;
    platform::InstallPlatform(&plat);
    platform::SetProgramDirForTests(DataCopy());
    SetUpHeadlessDisplay({.Windowed = windowed, .LoadSheets = true});
    Simulator.SimNoDrawing = False16;
    int32_t peak = 0;
    for (auto _ : state) {
        if (!RunGameFrame()) state.SkipWithError("the game ended");
        peak = std::max(peak, EnemyBulletCount());
    }
    state.counters["peak_bullets"] = peak;
    state.SetItemsProcessed(state.iterations());
    platform::SetProgramDirForTests({});
}

void BM_HeaviestStageMomentWindowed(benchmark::State& s) {
    RunHeaviestMoment(s, true);
}
void BM_HeaviestStageMomentFullScreen(benchmark::State& s) {
    RunHeaviestMoment(s, false);
}

void BM_StageStartWindowed(benchmark::State& s) {
    RunFrames(s, true, false);
}
void BM_StageStartFullScreen(benchmark::State& s) {
    RunFrames(s, false, false);
}
void BM_CrowdedStageWindowed(benchmark::State& s) {
    RunFrames(s, true, true);
}
void BM_CrowdedStageFullScreen(benchmark::State& s) {
    RunFrames(s, false, true);
}

BENCHMARK(BM_StageStartWindowed);
BENCHMARK(BM_StageStartFullScreen);
BENCHMARK(BM_CrowdedStageWindowed);
BENCHMARK(BM_CrowdedStageFullScreen);
BENCHMARK(BM_SyntheticHeavyFrameWindowed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticHeavyFrameFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestStageMomentWindowed)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestStageMomentFullScreen)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(DataCopy());
    return 0;
}
