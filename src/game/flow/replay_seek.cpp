#include "game/flow/replay_seek.h"

#include "game/audio/music.h"
#include "game/audio/quiet_audio.h"
#include "game/flow/game_driver.h"
#include "game/flow/stage_recording.h"
#include "game/persistence/replay_files.h"
#include "game/render/display.h"
#include "game/render/text.h"
#include "game/runtime/pacing.h"
#include "game/runtime/present.h"
#include "game/runtime/window.h"
#include "game/session/boss_state.h"
#include "game/session/game_driver_state.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "game/session/simulator.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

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

Pass PlayStageTo(int32_t target, int32_t lap, int32_t stage, int32_t missCount) {
    GameFlow.Lap = lap;
    GameFlow.StageIndex = stage;
    LoopFlags.PlayEnd = False16;
    Player.MissCount = missCount;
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

// The miss count the stage began with in the recorded game. No stage file holds it, but the
// digests count it: the playback's own start value when the stage's first digest agrees with it
// (the game watched from its first stage), else the first of 0..MaxMissesTried that does (a
// stage jumped to after misses, or a stage file sought alone).
constexpr int32_t MaxMissesTried = 40;

int32_t StartMissCount(int32_t lap, int32_t stage) {
    const int32_t own = GameDriver.StageStartMissCount;
    PlayStageTo(0, lap, stage, own); // loads the stage file's digests, the same for every count
    if (ReplayFiles.LoadedDigests.empty()) return own;
    const int32_t first = ReplayFiles.LoadedDigests.front().Frame;
    const auto firstDigestAgrees = [&](int32_t misses) {
        return PlayStageTo(first, lap, stage, misses).Result.End != SeekEnd::Differs;
    };
    if (firstDigestAgrees(own)) return own;
    for (int32_t misses = 0; misses <= MaxMissesTried; ++misses)
        if (misses != own && firstDigestAgrees(misses)) return misses;
    return own; // a damaged recording: the seek reports where it differs
}

constexpr int32_t DiffersShownFrames = 80;

int32_t SeekTarget(int32_t request) {
    const int32_t now = ReplayFiles.StageFrames;
    switch (request) {
    case SeekBack: return std::max(now - SeekStepFrames, 0);
    case SeekForward: return now + SeekStepFrames;
    case SeekToBoss: return BossArrivalFrame;
    default: return 0;
    }
}

void ShowReplayDiffers(int32_t frame) {
    const std::string line = "replay differs at frame " + std::to_string(frame);
    std::fprintf(stderr, "moonlite-drift: %s\n", line.c_str());
    if (IsTrue(Simulator.SimNoDrawing)) return;
    for (int32_t i = 0; i < DiffersShownFrames && !IsTrue(LoopFlags.QuitRequested); ++i) {
        DoEvents();
        ClearDrawingSurface();
        DrawText(180, 232, line, TextStyle1, AlignCentre);
        PresentFrame();
        PaceFrame();
    }
}

// The song of the stage as the playback would have it after the frames sought to.
void ResumeStageMusic() {
    if (IsTrue(BossState.BossDefeated)) {
        StopMusic(); // faded out when the boss fell
        return;
    }
    PlayStageMusic(StageMusicName(GameFlow.StageIndex), True16);
    MoveMusicTo(ReplayFiles.StageFrames * MsPerFrame);
}

// While it lives: the screens' hooks only note a frame that would open one, nothing is drawn and
// nothing sounds.
class HeadlessPass {
  public:
    HeadlessPass() : hooks_(GameHooks), noDrawing_(Simulator.SimNoDrawing) {
        GameHooks.PauseLoop = NoteScreen;
        GameHooks.GameOverLoop = NoteScreen;
        GameHooks.ReplayNextStage = NoteScreen;
        GameHooks.ReplayPrevStage = NoteScreen;
        GameHooks.NameEntryLoop = NoteScreen;
        GameHooks.TakeOverReplay = NoteScreen;
        Simulator.SimNoDrawing = True16;
    }
    ~HeadlessPass() {
        Simulator.SimNoDrawing = noDrawing_;
        GameHooks = hooks_;
    }
    HeadlessPass(const HeadlessPass&) = delete;
    HeadlessPass& operator=(const HeadlessPass&) = delete;

  private:
    GameHookTable hooks_;
    int16_t noDrawing_;
    QuietAudio quiet_;
};

} // namespace

SeekResult SeekReplayStage(int32_t targetFrame) {
    const int32_t lap = GameFlow.Lap, stage = GameFlow.StageIndex;
    const HeadlessPass pass;
    const int32_t target = std::max(targetFrame, 0);
    const int32_t misses = StartMissCount(lap, stage);
    const Pass first = PlayStageTo(target, lap, stage, misses);
    SeekResult result = first.Result;
    if (first.LeftAt > 0 && result.End != SeekEnd::Differs) {
        // Again to the frame before, so that the playback plays the frame that leaves.
        result = PlayStageTo(first.LeftAt - 1, lap, stage, misses).Result;
        if (result.End == SeekEnd::Reached) result.End = SeekEnd::RecordingEnd;
    }
    return result;
}

int32_t RecordedStartMissCount() {
    const HeadlessPass pass;
    return StartMissCount(GameFlow.Lap, GameFlow.StageIndex);
}

void SeekOnRequest() {
    const int32_t request = std::exchange(GameFlow.SeekRequest, SeekNone);
    const SeekResult r = SeekReplayStage(SeekTarget(request));
    if (r.End == SeekEnd::Differs) {
        ShowReplayDiffers(r.DiffersAt);
        LoopFlags.PlayEnd = True16;
        return;
    }
    ResumeStageMusic();
}

} // namespace md
