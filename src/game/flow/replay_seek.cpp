#include "game/flow/replay_seek.h"

#include "game/audio/quiet_audio.h"
#include "game/flow/game_driver.h"
#include "game/flow/stage_recording.h"
#include "game/persistence/replay_files.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/loop_flags.h"
#include "game/session/simulator.h"

#include <algorithm>

namespace md {

namespace {

// Set by the seek's hooks: the frame just played opened a screen (or the stage moved on).
bool FrameLeftTheStage = false;

void NoteScreen() {
    FrameLeftTheStage = true;
}

// The stage from its start to the target, stopping after a frame that leaves it. The frame that
// left it, if one did (then the state is past the recording and must be played again).
struct Pass {
    SeekResult Result;
    int32_t LeftAt = 0; // 0: no frame left the stage
};

Pass PlayStageTo(int32_t target, int32_t lap, int32_t stage) {
    GameFlow.Lap = lap;
    GameFlow.StageIndex = stage;
    LoopFlags.PlayEnd = False16;
    InitStage();
    Pass pass;
    SeekResult& r = pass.Result;
    StateHash digest;
    const std::vector<StageDigest> expected = ReplayFiles.LoadedDigests;
    size_t next = 0;
    while (ReplayFiles.StageFrames < target) {
        FrameLeftTheStage = false;
        const bool running = RunSeekFrame();
        const bool sameStage = GameFlow.Lap == lap && GameFlow.StageIndex == stage;
        if (!running || FrameLeftTheStage || !sameStage || IsTrue(LoopFlags.PlayEnd)) {
            pass.LeftAt = r.Frame + 1;
            break;
        }
        r.Frame = ReplayFiles.StageFrames;
        digest.Fold(ReplayFiles.LastDigest.Value);
        while (next < expected.size() && expected[next].Frame < r.Frame) next += 1;
        if (next < expected.size() && expected[next].Frame == r.Frame) {
            if (!(expected[next] == ReplayFiles.LastDigest)) {
                r.End = SeekEnd::Differs;
                r.DiffersAt = r.Frame;
                break;
            }
            next += 1;
        }
    }
    r.Digest = digest.Value;
    return pass;
}

} // namespace

SeekResult SeekReplayStage(int32_t targetFrame) {
    const GameHookTable hooks = GameHooks;
    const int16_t noDrawing = Simulator.SimNoDrawing;
    const int32_t lap = GameFlow.Lap, stage = GameFlow.StageIndex;
    GameHooks.PauseLoop = NoteScreen;
    GameHooks.GameOverLoop = NoteScreen;
    GameHooks.ReplayNextStage = NoteScreen;
    GameHooks.ReplayPrevStage = NoteScreen;
    GameHooks.NameEntryLoop = NoteScreen;
    Simulator.SimNoDrawing = True16;
    SeekResult result;
    {
        const QuietAudio quiet;
        const Pass first = PlayStageTo(std::max(targetFrame, 0), lap, stage);
        result = first.Result;
        if (first.LeftAt > 0 && result.End != SeekEnd::Differs) {
            // Again to the frame before, so that the playback plays the frame that leaves.
            result = PlayStageTo(first.LeftAt - 1, lap, stage).Result;
            if (result.End == SeekEnd::Reached) result.End = SeekEnd::RecordingEnd;
        }
    }
    Simulator.SimNoDrawing = noDrawing;
    GameHooks = hooks;
    return result;
}

} // namespace md
