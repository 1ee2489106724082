// md-sim --verify: each stage file of a stored game replayed on its own, its state digests checked
// against the ones the live run wrote after its input runs.
#include "sim_run.h"

#include "game/audio/music.h"
#include "game/flow/game_driver.h"
#include "game/flow/replay_seek.h"
#include "game/flow/stage_recording.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/runtime/pacing.h"
#include "game/session/game_state.h"
#include "game/session/hooks.h"
#include "game/session/player_state.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace sim {

namespace {

using namespace md;

// Replays the stages of a stored game one at a time and compares the game's state digests with the
// recorded ones. VerifyStoredGame walks the stage list and hands each entry to CheckStage, which
// returns a verdict, the line to print and the number of frames run. CheckStage rejects a bad file
// first, then begins the stage on a new platform and steps the game until every digest has matched
// or one cannot. The game's state is global, so the stages must run one after another.
struct StageCheck {
    bool Ok = false;
    std::string Line;
    int64_t Frames = 0;
};

// Plays the stage back until it ends (its clear moves on, the game ends, or the input runs out)
// or its last digest is checked.
StageCheck CheckStage(const SimOptions& o, int32_t startStage, int32_t lap, int32_t stage) {
    StageCheck c;
    const std::filesystem::path file = std::filesystem::path(o.VerifyDir) / StageFileName(lap, stage);
    StageRecording recording;
    const StageFileRead read = ReadStageFile(file, recording);
    char head[64];
    std::snprintf(head, sizeof head, "lap %d stage %d: ", lap + 1, stage + 1);
    // Both early returns come before a platform is installed, so they have nothing to tear down.
    if (read != StageFileRead::Whole) {
        c.Line = std::string(head) + "damaged stage file";
        return c;
    }
    if (const std::string fault = StageRecordFault(recording); !fault.empty()) {
        c.Line = std::string(head) + fault;
        return c;
    }

    auto plat = std::make_unique<platform::HeadlessPlatform>();
    SetUpStoredStage(o, *plat, startStage, lap, stage);
    Player.MissCount = RecordedStartMissCount(); // a stage after misses counts them from its start
    InitStage();
    Pacing.SlowdownEnabled = True16;

    // A copy, so nothing the replayed frames do to ReplayFiles can alter the list being checked.
    const std::vector<StageDigest> expected = ReplayFiles.LoadedDigests;
    size_t next = 0;
    while (next < expected.size()) {
        const bool running = RunGameFrame();
        c.Frames += 1;
        // Tested before the digests, because once the lap or stage has moved on the frame counter
        // no longer belongs to this stage.
        if (!running || GameFlow.Lap != lap || GameFlow.StageIndex != stage) break;
        // With the next digest at frame 100, counts up to 99 just run on, 100 is compared, and a
        // count already past 100 ends the check.
        if (ReplayFiles.StageFrames < expected[next].Frame) continue;
        if (ReplayFiles.StageFrames > expected[next].Frame) break; // digests out of order
        if (!(ReplayFiles.LastDigest == expected[next])) break;
        next += 1;
    }
    char line[160];
    // After a break next is still below the size, so expected[next] exists in the branches below
    // and is the first digest that was not matched.
    if (next == expected.size()) {
        c.Ok = true;
        std::snprintf(line, sizeof line, "%sok", head);
    } else if (ReplayFiles.StageFrames == expected[next].Frame && GameFlow.Lap == lap &&
               GameFlow.StageIndex == stage) {
        std::snprintf(line, sizeof line, "%sdigest differs at frame %d: %016" PRIx64 ", recorded %016" PRIx64,
                      head, expected[next].Frame, ReplayFiles.LastDigest.Value, expected[next].Value);
    } else {
        std::snprintf(line, sizeof line, "%sdigest differs at frame %d: the replay ended after frame %d",
                      head, expected[next].Frame, ReplayFiles.StageFrames);
    }
    c.Line = line;
    ResetMusicBindingForTests();
    // The platform must be uninstalled before plat is destroyed on return.
    platform::InstallPlatform(nullptr);
    return c;
}

} // namespace

// A failed stage does not stop the walk, so the summary covers the whole game. The time measured
// includes reading and setting up the stages, not just their frames. A game without stage files
// fails.
bool VerifyStoredGame(const SimOptions& o) {
    const int32_t startStage = StoredStartStage(o.VerifyDir);
    int32_t stages = 0, ok = 0;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const StoredStage s : StoredStages(o.VerifyDir)) {
        const StageCheck c = CheckStage(o, startStage, s.Lap, s.Stage);
        std::printf("%s\n", c.Line.c_str());
        stages += 1;
        ok += c.Ok ? 1 : 0;
        frames += c.Frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("stages=%d ok=%d frames=%" PRId64 " fps=%.0f\n", stages, ok, frames,
                seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
    return stages > 0 && ok == stages;
}

} // namespace sim
