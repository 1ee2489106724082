// The simulator's run: the game's own frames on the headless platform, as fast as they go.
#pragma once

#include "sim_options.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class HeadlessPlatform;
}

namespace sim {

inline constexpr int64_t StageFrameLimit = 20000;

struct SimResult {
    int64_t Frames = 0;
    int32_t Stage = 0;
    int32_t Lap = 0;
    int64_t EnemiesSpawned = 0;   // serial numbers handed out, summed over the stages played
    int64_t EnemiesDestroyed = 0; // enemies scored by the collision pass
    int64_t EnemyBulletsFired = 0;
    int32_t Score = 0;
    int32_t Lives = 0;
    int32_t Bombs = 0;
    int32_t BossFrame = -1;          // StageFrame when a boss record first existed (last stage)
    int32_t BossDestroyedFrame = -1; // StageFrame when the boss was destroyed (last stage)
    int32_t StagesCleared = 0;
    int32_t GameOver = 0;
    uint64_t Digest = 0;
    double Fps = 0;
};

// Calls into a run for measurements (the sound of a stage): after the game is set up, after
// each frame.
struct SimFrameHooks {
    std::function<void()> AfterSetUp;
    std::function<void()> AfterFrame;
};

// Runs the stage or the game the options name. False with a reason when the input file or the
// trace file cannot be opened.
bool RunSimulation(const SimOptions& options, SimResult& result, std::string& error,
                   const SimFrameHooks& hooks = {});

// The game set up on the headless platform as the options ask (no sound, drawing only with --draw,
// the screens' hooks answered by the simulator), its first live stage begun unless it verifies.
void SetUpSimGame(const SimOptions& options, platform::HeadlessPlatform& plat);

// The start stage of the stored game in dir as its header tells it (-1, a full game, when there
// is no header).
int32_t StoredStartStage(const std::filesystem::path& dir);

// A stage file of a stored game.
struct StoredStage {
    int32_t Lap = 0;
    int32_t Stage = 0;
};
// The stage files the stored game in dir holds, lap by lap in playing order.
std::vector<StoredStage> StoredStages(const std::filesystem::path& dir);

// The game set up to play back stage file (lap, stage) of the stored game in options.VerifyDir
// (its screens end the playback); the stage is not begun.
void SetUpStoredStage(const SimOptions& options, platform::HeadlessPlatform& plat, int32_t startStage,
                      int32_t lap, int32_t stage);

// --verify: replays every stage file of the stored game in options.VerifyDir, printing a line per
// stage and the summary line. False when a stage differs or cannot be checked.
bool VerifyStoredGame(const SimOptions& options);
// --verify --seek: re-simulates every stage file of the stored game to options.SeekFrame by the
// program's replay seek and prints a line per stage, "stage=N frame=F digest=D lap=L". False when
// a stage differs or cannot be read.
bool SeekStoredGame(const SimOptions& options);

// The result as the one line of key=value pairs.
std::string FormatResult(const SimResult& result);

} // namespace sim
