/*
 * Plays the game frame by frame without a window and gathers counts, boss frames and a digest of
 * the whole run. Setup starts the game on the headless platform, swaps its interactive screens for
 * hooks that return at once, and fills the game's global state from the options. The main loop
 * then picks one input byte, turns it into key events, runs a frame and reads the results back
 * from those globals. Since that state is shared, a run has to be set up before its frames and
 * torn down after its files are written. Stored games use the same setup with playback switched
 * on.
 */
#include "sim_run.h"

#include "game/audio/music.h"
#include "game/collisions/collisions.h"
#include "game/enemies/enemies.h"
#include "game/flow/game_driver.h"
#include "game/flow/stage_recording.h"
#include "game/input/scan_codes.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/persistence/settings.h"
#include "game/player/bomb.h"
#include "game/render/display.h"
#include "game/runtime/pacing.h"
#include "game/session/game_state.h"
#include "game/session/hooks.h"
#include "game/shell/headless_game.h"
#include "game/stage/pattern_list.h"
#include "game/stage/stage_timeline.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/surface.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace sim {

namespace {

using namespace md;

// With the ship's centre at x = 100, a target from 96 to 104 presses neither direction, which
// keeps the ship from swinging back and forth beneath it.
constexpr float AutopilotDeadZone = 4;
constexpr float AutopilotBombRadius = 24;

struct RunState {
    bool GameOver = false;
};
// The game-over hook takes no arguments, so it leaves its outcome here for RunSimulation to read.
// SetUpSimGame clears it for each run.
RunState Run;

// Both a lost and a completed game end here, and AllCleared tells them apart. Either way PlayEnd
// stops the main loop at its next check.
void SimGameOver() {
    if (GameDriver.AllCleared == 0) Run.GameOver = true;
    LoopFlags.PlayEnd = True16;
}
void NoScreen() {}

// The recording of the stage in progress and the header of the stored game.
bool WriteStoredGame(const SimOptions& o, const SimResult& r, std::string& error) {
    SaveStageReplay(GameFlow.Lap, GameFlow.StageIndex);
    RankingEntry e;
    e.Used = 1;
    e.Name = "MD-SIM   ";
    // A negative score is stored as 0.
    e.Score = std::max(Player.Score, 0);
    e.BombIsManual = Bomb.BombIsManual;
    e.AllCleared = GameDriver.AllCleared;
    e.StartStage = GameFlow.StartStage;
    e.Lap = GameFlow.Lap;
    e.StageIndex = GameFlow.StageIndex;
    const std::filesystem::path header = std::filesystem::path(o.RecordDir) / HeaderFileName();
    if (!platform::WriteFileAtomically(header, EncodeReplayHeader(e, o.Seed))) {
        error = "cannot write " + header.string();
        return false;
    }
    return true;
}

// The picture on the drawing surface as a binary PPM (P6).
bool WriteScreenshot(const std::string& path, std::string& error) {
    std::vector<uint32_t> xrgb;
    platform::ConvertToXrgb(Display.BackSurface, xrgb);
    const int w = Display.BackSurface.Width, h = Display.BackSurface.Height;
    const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    // PPM wants red, green, blue: 0x00102030 becomes the bytes 10 20 30 in hex, and the top byte
    // is dropped.
    for (uint32_t p : xrgb) {
        bytes.push_back(static_cast<uint8_t>(p >> 16));
        bytes.push_back(static_cast<uint8_t>(p >> 8));
        bytes.push_back(static_cast<uint8_t>(p));
    }
    // The size is tested first, so an empty surface writes no file and reports the same error as a
    // failed write.
    if (w <= 0 || h <= 0 || !platform::WriteFileAtomically(path, bytes)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

} // namespace

// The hooks and flags are set after the game has started, so the start cannot overwrite them. The
// live stage begins last, once mode, stage, lap, stocks and clock are all in place.
void SetUpSimGame(const SimOptions& o, platform::HeadlessPlatform& plat) {
    plat.CaptureFrames = false;
    StartHeadlessGame(plat, {.Windowed = true, .LoadSheets = o.Draw});
    GameHooks.PauseLoop = NoScreen;
    GameHooks.GameOverLoop = SimGameOver;
    GameHooks.ReplayNextStage = NoScreen;
    GameHooks.ReplayPrevStage = NoScreen;
    GameHooks.NameEntryLoop = NoScreen;
    ReplayFiles.SaveStageFiles = !o.RecordDir.empty();
    ReplayFiles.RecordFolder = o.RecordDir;
    Collisions.PlayerHitSkipped = Bool16(o.Invincible);
    Simulator.SimNoDrawing = Bool16(!o.Draw);
    Run = RunState{};

    GameFlow.PlaybackMode = PlaybackLive;
    // -1 marks a run through the whole game, which begins at stage 0; any other value is the
    // single stage to play.
    GameFlow.StartStage = o.WholeGame ? -1 : o.Stage;
    GameFlow.Lap = o.Lap;
    GameFlow.StageIndex = o.WholeGame ? 0 : o.Stage;
    Player.Lives = 2;
    Player.BombStock = 3;
    Player.Score = 0;
    LoopFlags.PlayEnd = False16;
    StartPacing();
    // The cast keeps the bits of a negative seed: -1 becomes 4294967295. It must come before
    // InitStage, which would otherwise begin with another seed.
    plat.Clock = static_cast<uint32_t>(o.Seed); // the live stage start seeds from the clock
    if (!o.VerifyDir.empty()) return;           // the verifier begins each stage itself
    InitStage();
    Pacing.SlowdownEnabled = True16;
}

// Returns -1 when the header is missing or cannot be decoded. That is also the value of a
// whole-game run, so a caller cannot tell these cases apart.
int32_t StoredStartStage(const std::filesystem::path& dir) {
    const auto bytes = platform::ReadWholeFile(dir / HeaderFileName(), 4096);
    if (!bytes) return -1;
    const auto entry = DecodeReplayHeader(*bytes);
    return entry ? entry->StartStage : -1;
}

// Lists the stages in playing order, all of lap 0 before lap 1, and leaves out those without a
// file. With the error code, a failed lookup counts as absent instead of throwing.
std::vector<StoredStage> StoredStages(const std::filesystem::path& dir) {
    std::vector<StoredStage> stages;
    for (int32_t lap = 0; lap < 2; ++lap) {
        for (int32_t stage = 0; stage < 5; ++stage) {
            std::error_code ec;
            if (std::filesystem::exists(dir / StageFileName(lap, stage), ec)) stages.push_back({lap, stage});
        }
    }
    return stages;
}

namespace {

// Unlike SimGameOver, this leaves Run.GameOver alone: the end of a playback is not a lost game.
void EndPlayback() {
    LoopFlags.PlayEnd = True16;
}

} // namespace

// Needs VerifyDir to be set, because that makes SetUpSimGame return before it begins a live stage.
// The live values it left are then replaced by those of the stored stage, and beginning that stage
// is left to the caller.
void SetUpStoredStage(const SimOptions& o, platform::HeadlessPlatform& plat, int32_t startStage, int32_t lap,
                      int32_t stage) {
    SetUpSimGame(o, plat);
    GameHooks.PauseLoop = EndPlayback;
    GameHooks.GameOverLoop = EndPlayback;
    ReplayFiles.PlaybackFolder = o.VerifyDir;
    GameFlow.PlaybackMode = PlaybackReplay;
    GameFlow.StartStage = startStage;
    GameFlow.Lap = lap;
    GameFlow.StageIndex = stage;
    StartPacing();
}

namespace {

// Looks at the flag only, not at Dead or the hit points, so a destroyed boss counts for as long as
// its record is in the list.
bool AnyBossRecord() {
    return std::any_of(Pools.EnemyShipList.begin(), Pools.EnemyShipList.end(),
                       [](const ShipRecord& e) { return IsTrue(e.IsBoss); });
}

// The stage-clear sequence moves on to the next stage (or ends the game) in the coming frame.
bool StageEndsNextFrame() {
    // Looks one frame ahead: a timer at 159 answers yes, at 158 no. The main loop needs to know
    // beforehand, because the next stage's seed must be on the clock when that frame runs.
    return IsTrue(BossState.BossDefeated) && !AnyBossRecord() && GameDriver.StageClearTimer + 1 >= 160;
}

// Builds the byte from the bits KeyPresser reads: 4 left, 8 right, 16 shot 1, 64 bomb. The ship
// follows its target sideways only and never moves up or down.
uint8_t AutopilotByte() {
    uint8_t b = 16; // shot 1 held
    // Without a ship there is no centre to measure from, so only the shot stays held.
    if (Pools.MyShipList.empty()) return b;
    const float px = PlayerCenterX(), py = PlayerCenterY();
    const ShipRecord* target = nullptr;
    float best = 0;
    for (const ShipRecord& e : Pools.EnemyShipList) {
        if (IsTrue(e.Dead) || e.HitPoints < 1) continue;
        // A boss ends the search at once, even when another enemy is closer.
        if (IsTrue(e.IsBoss)) {
            target = &e;
            break;
        }
        // Only the sideways distance counts, since that is all the steering can change. On a tie
        // the earlier record stays the target.
        const float d = std::fabs(CenterX(e) - px);
        if (target == nullptr || d < best) {
            target = &e;
            best = d;
        }
    }
    if (target != nullptr) {
        const float tx = CenterX(*target);
        if (tx < px - AutopilotDeadZone) b |= 4;
        if (tx > px + AutopilotDeadZone) b |= 8;
    }
    // One close bullet is enough, so the search stops at the first; with no bombs left it is
    // skipped.
    if (Player.BombStock > 0) {
        for (const CharacterRecord& bullet : Pools.EnemyBulletList) {
            if (IsTrue(bullet.Dead)) continue;
            if (Distance(ShotCenterX(bullet), ShotCenterY(bullet), px, py) < AutopilotBombRadius) {
                b |= 64;
                break;
            }
        }
    }
    return b;
}

// Presses and releases the keys of one replay byte on the headless keyboard; a bomb is a fresh
// key press on every frame whose byte asks for it.
struct KeyPresser {
    // The byte applied last, against which the next one is compared to find the keys that changed.
    uint8_t Held = 0;
    void Apply(platform::HeadlessPlatform& plat, uint8_t b) {
        // The order is the meaning of the bits: entry i belongs to bit 1 << i, so up is 1 and shot
        // 2 is 32.
        const int32_t codes[6] = {KeyCursorUp,    KeyCursorDown,     KeyCursorLeft,
                                  KeyCursorRight, Settings.KeyShot1, Settings.KeyShot2};
        for (int i = 0; i < 6; ++i) {
            const uint8_t bit = static_cast<uint8_t>(1u << i);
            // Sends changes only: going from 20 to 24 releases left and presses right, while shot
            // 1 stays down with no event.
            if ((b & bit) != (Held & bit)) plat.PushKey(static_cast<uint8_t>(codes[i]), (b & bit) != 0);
        }
        const uint8_t bomb = 64;
        // The bomb stays out of the loop above because two bomb bytes in a row would show no
        // change there. Releasing before pressing makes each one a new press.
        if ((Held & bomb) != 0) plat.PushKey(static_cast<uint8_t>(Settings.KeyBomb), false);
        if ((b & bomb) != 0) plat.PushKey(static_cast<uint8_t>(Settings.KeyBomb), true);
        Held = b;
    }
};

// Gives 0 both without a boss and for one whose hit points are used up.
int32_t BossHitPoints() {
    for (const ShipRecord& e : Pools.EnemyShipList)
        if (IsTrue(e.IsBoss)) return std::max(e.HitPoints, 0);
    return 0;
}

// The run's digest: the frames' state digests folded in order.
void FoldFrame(StateHash& d) {
    d.Fold(GameStateDigest());
}

} // namespace

// Input, trace and folder are dealt with before the platform exists, so a failure there returns
// with no game to tear down. Once the loop has run, r is filled in even if writing the stored game
// or the screenshot then fails and the result is false.
bool RunSimulation(const SimOptions& o, SimResult& r, std::string& error, const SimFrameHooks& hooks) {
    std::vector<uint8_t> inputBytes;
    if (o.Input == InputKind::File) {
        // One byte is used per frame, so the frame limit is also the most bytes worth reading; a
        // whole game allows for ten stages, five in each of two laps.
        const int64_t playable = o.Frames >= 0 ? o.Frames : StageFrameLimit * (o.WholeGame ? 10 : 1);
        // A regular file only, so that a device, a folder or a FIFO is refused instead of read
        // without end or waited on; no more of it than the run plays.
        std::string why;
        auto bytes = platform::ReadFileStart(o.InputFile, static_cast<uint64_t>(playable), &why);
        if (!bytes) {
            error = "cannot read the input file " + o.InputFile + ": " + why;
            return false;
        }
        inputBytes = std::move(*bytes);
    }
    // Closes the trace on every way out of the function; while no trace is asked for, it stays
    // null and nothing is closed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, std::fclose);
    if (!o.TracePath.empty()) {
        trace.reset(std::fopen(o.TracePath.c_str(), "w"));
        if (!trace) {
            error = "cannot write the trace file " + o.TracePath;
            return false;
        }
    }

    if (!o.RecordDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.RecordDir, ec);
        // The folder itself is tested, not the result of creating it, so one that already exists
        // is accepted.
        if (!std::filesystem::is_directory(o.RecordDir, ec)) {
            error = "cannot create the folder " + o.RecordDir;
            return false;
        }
    }
    auto plat = std::make_unique<platform::HeadlessPlatform>();
    SetUpSimGame(o, *plat);
    if (hooks.AfterSetUp) hooks.AfterSetUp();
    r = SimResult{};
    StateHash digest;
    KeyPresser keys;
    int32_t destroyedBefore = 0;
    int64_t stageFrames = 0;
    int64_t finishedStagesSerials = 0;
    const auto start = std::chrono::steady_clock::now();

    for (;;) {
        // Tested before the frame runs, so a limit of 0 plays nothing and a limit of 10 stops
        // after exactly ten.
        if (o.Frames >= 0 && r.Frames >= o.Frames) break;
        if (IsTrue(LoopFlags.PlayEnd)) break;
        // Applies only without --frames and counts from the start of the current stage, so a long
        // game is not cut off by its total length.
        if (o.Frames < 0 && stageFrames >= StageFrameLimit) break;
        // A single stage stops before the frame that would move on, so the final state still
        // belongs to the stage that was played.
        if (StageEndsNextFrame()) {
            r.StagesCleared += 1;
            if (!o.WholeGame) break;
            plat->Clock = static_cast<uint32_t>(o.Seed); // the next stage's seed
        }
        uint8_t b = 0;
        if (o.Input == InputKind::Fire) b = 16;
        if (o.Input == InputKind::Autopilot) b = AutopilotByte();
        // Once the file runs out, the byte stays 0 and the keys still held are released.
        if (o.Input == InputKind::File && r.Frames < static_cast<int64_t>(inputBytes.size()))
            b = inputBytes[static_cast<std::size_t>(r.Frames)];
        keys.Apply(*plat, b);

        // Both are read before the frame because a new stage can begin inside it and restart them.
        const int32_t serialBefore = Pools.EnemySerial;
        const int32_t stageFrameBefore = StageTimeline.StageFrame;
        const bool running = RunGameFrame();
        r.Frames += 1;
        // The stage frame only falls when a stage restarts the count. The old stage's serial is
        // then added to the total, and the boss frames are cleared so that they describe the
        // latest stage.
        if (StageTimeline.StageFrame < stageFrameBefore) { // a new stage began in this frame
            finishedStagesSerials += serialBefore;
            stageFrames = 0;
            r.BossFrame = -1;
            r.BossDestroyedFrame = -1;
        }
        stageFrames += 1;

        const int32_t destroyed = Collisions.EnemiesDestroyed;
        // The game's counter can restart: going from 50 to 3 adds 3, not -47.
        r.EnemiesDestroyed += destroyed >= destroyedBefore ? destroyed - destroyedBefore : destroyed;
        destroyedBefore = destroyed;
        if (r.BossFrame < 0 && AnyBossRecord()) r.BossFrame = StageTimeline.StageFrame;
        if (r.BossDestroyedFrame < 0 && IsTrue(BossState.BossDefeated))
            r.BossDestroyedFrame = StageTimeline.StageFrame;
        // Folded before the hook and the trace, so a trace row carries the digest of all frames up
        // to and including its own.
        FoldFrame(digest);
        if (hooks.AfterFrame) hooks.AfterFrame();
        if (trace) {
            std::fprintf(trace.get(), "%" PRId64 ",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%016" PRIx64 "\n",
                         r.Frames, GameFlow.StageIndex, GameFlow.Lap, EnemyShipCount(), EnemyBulletCount(),
                         MyWeaponCount(), ItemCount(), BlastCount(), PatternCount(), Player.Score,
                         Player.Lives, Player.BombStock, BossHitPoints(), digest.Value);
        }
        // Checked last, so the frame that ends the game is still counted, folded and traced.
        if (!running) break;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.Stage = GameFlow.StageIndex;
    r.Lap = GameFlow.Lap;
    // The loop added only the stages that were left behind; the current one is added here. Stages
    // ending at 120 and 80 give 200.
    r.EnemiesSpawned = finishedStagesSerials + Pools.EnemySerial;
    r.EnemyBulletsFired = Simulator.EnemyBulletsFired;
    r.Score = Player.Score;
    r.Lives = Player.Lives;
    r.Bombs = Player.BombStock;
    r.GameOver = Run.GameOver ? 1 : 0;
    r.Digest = digest.Value;
    r.Fps = seconds > 0 ? static_cast<double>(r.Frames) / seconds : 0;
    // Both writers read the live game, so they run before the teardown below. If the stored game
    // fails, the screenshot is skipped and the first error is kept.
    const bool written = (o.RecordDir.empty() || WriteStoredGame(o, r, error)) &&
                         (o.ScreenshotPath.empty() || WriteScreenshot(o.ScreenshotPath, error));
    ResetMusicBindingForTests();
    platform::InstallPlatform(nullptr);
    return written;
}

// The names and their order match the last-line list in SimUsage, so a change here belongs there
// too. A line longer than the buffer would be cut, not overrun it.
std::string FormatResult(const SimResult& r) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "frames=%" PRId64 " stage=%d lap=%d enemies_spawned=%" PRId64 " enemies_destroyed=%" PRId64
                  " enemy_bullets_fired=%" PRId64 " score=%d lives=%d bombs=%d boss_frame=%d"
                  " boss_destroyed_frame=%d stages_cleared=%d game_over=%d digest=%016" PRIx64 " fps=%.0f",
                  r.Frames, r.Stage, r.Lap, r.EnemiesSpawned, r.EnemiesDestroyed, r.EnemyBulletsFired,
                  r.Score, r.Lives, r.Bombs, r.BossFrame, r.BossDestroyedFrame, r.StagesCleared, r.GameOver,
                  r.Digest, r.Fps);
    return line;
}

} // namespace sim
