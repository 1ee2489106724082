/*
 * Carries a stage's recording between the game state and its file. While a stage runs,
 * CountStageFrame collects digests; SaveStageReplay writes them with the stage's starting values
 * and the input, and LoadStageReplay puts the values back into the player and rewinds the stream.
 * The digests let a playback be compared with the recorded game. A finished game's ranking entry
 * is built from the same shared state.
 */
#include "game/flow/stage_recording.h"

#include "game/input/devices.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/player/bomb.h"
#include "game/runtime/present.h"
#include "game/session/game_driver_state.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/input_state.h"
#include "game/session/player_state.h"
#include "game/session/settings_state.h"
#include "game/stage/pattern_list.h"
#include "platform/platform.h"

#include <ctime>

namespace md {

namespace {

// A PlaybackFolder that is set takes precedence, and position is then ignored.
std::filesystem::path PlaybackFolder(int32_t position) {
    if (!ReplayFiles.PlaybackFolder.empty()) return ReplayFiles.PlaybackFolder;
    return ReplayFolder() / PositionFolderName(position);
}

} // namespace

// Takes the low byte first by shifting, so the result doesn't depend on the machine's byte order.
// The order of calls does matter: folding 1 then 2 differs from 2 then 1.
void StateHash::Fold(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        Value ^= (v >> (8 * i)) & 0xFFu;
        Value *= 0x100000001B3ULL;
    }
}

// The values and their order are part of the recording format: adding, dropping or moving one
// changes the digests, and stage files already written would no longer match.
uint64_t GameStateDigest() {
    StateHash d;
    d.Fold(Random.Game.State);
    d.Fold(Random.Game.Increment);
    const PlayerState& p = Player;
    // The cast to 32 bits keeps a negative value from being sign-extended: -1 folds as FFFFFFFF
    // with four zero bytes above it.
    for (int32_t v :
         {p.Score, p.Lives, p.BombStock, p.ItemPoints, p.MissCount, p.ScoreRate, p.ScoreRateTimer})
        d.Fold(static_cast<uint32_t>(v));
    for (int32_t n : {MyShipCount(), EnemyShipCount(), MyWeaponCount(), EnemyBulletCount(), ItemCount(),
                      BlastCount(), FlashCount(), DebrisCount(), PatternCount()})
        d.Fold(static_cast<uint32_t>(n));
    return d.Value;
}

void CountStageFrame() {
    ReplayFileState& f = ReplayFiles;
    // Counted before the digest is taken, so the first completed frame is number 1 and Frame 0
    // means that none has completed.
    f.StageFrames += 1;
    f.LastDigest = StageDigest{f.StageFrames, GameStateDigest()};
    if (f.StageFrames % DigestInterval == 0) f.Digests.push_back(f.LastDigest);
}

void SaveStageReplay(int32_t lap, int32_t stage) {
    if (!ReplayFiles.SaveStageFiles) return;
    ShowLoadingScreen();
    const std::filesystem::path temp =
        ReplayFiles.RecordFolder.empty() ? ReplayFolder() / "Temp" : ReplayFiles.RecordFolder;
    EnsureFolder(temp);
    StageRecording r;
    r.Seed = GameDriver.ReplaySeed;
    // The values from the start of the stage, not the current ones, since a playback begins there.
    r.Score = GameDriver.StageStartScore;
    r.ItemPoints = GameDriver.StageStartItemPoints;
    r.Lives = GameDriver.StageStartLives;
    r.BombStock = GameDriver.StageStartBombStock;
    r.ReplayFlag = ReplayFiles.ReplayFlag;
    r.BombIsManual = Bomb.BombIsManual;
    const ReplayStreamState& s = ReplayStream;
    // Copies no more than ReplayLength inputs, and no more than the vector holds.
    r.Input.assign(s.ReplayInput.begin(),
                   s.ReplayInput.begin() + std::min<ptrdiff_t>(s.ReplayLength, std::ssize(s.ReplayInput)));
    r.Digests = ReplayFiles.Digests;
    // The last frame gets a digest even between intervals, so the end of the stage can be checked
    // too. If the interval were 100, a stage of 250 frames would store 100, 200 and 250; one of
    // 200 frames would not store 200 twice.
    if (ReplayFiles.LastDigest.Frame > 0 &&
        (r.Digests.empty() || !(r.Digests.back() == ReplayFiles.LastDigest)))
        r.Digests.push_back(ReplayFiles.LastDigest);
    const std::filesystem::path file = temp / StageFileName(lap, stage);
    std::string why;
    if (!WriteStageFile(file, r, &why))
        platform::Fatal("cannot write the replay file " + file.string() + ": " + why);
    FlushKeyboardBuffer();
}

void LoadStageReplay(int32_t position) {
    StageRecording r;
    const StageFileRead read =
        ReadStageFile(PlaybackFolder(position) / StageFileName(GameFlow.Lap, GameFlow.StageIndex), r);
    ReplayStreamState& s = ReplayStream;
    // Cleared whatever the read returned, so the digests of the stage loaded before are never
    // compared with this one.
    ReplayFiles.LoadedDigests.clear();
    if (read != StageFileRead::Refused) {
        GameDriver.ReplaySeed = r.Seed;
        // Kept for a take-over, whose recording begins with the same values.
        GameDriver.StageStartScore = r.Score;
        GameDriver.StageStartItemPoints = r.ItemPoints;
        GameDriver.StageStartLives = r.Lives;
        GameDriver.StageStartBombStock = r.BombStock;
        Player.Score = r.Score;
        Player.ItemPoints = r.ItemPoints;
        Player.Lives = r.Lives;
        Player.BombStock = r.BombStock;
        ReplayFiles.ReplayFlag = r.ReplayFlag;
        Bomb.BombIsManual = r.BombIsManual;
        s.ReplayInput = std::move(r.Input);
        s.ReplayLength = static_cast<int32_t>(s.ReplayInput.size());
        // Digests are taken from a whole file only; any other file that was accepted plays without
        // them.
        if (read == StageFileRead::Whole) ReplayFiles.LoadedDigests = std::move(r.Digests);
    }
    s.ReplayPos = 0;
    FlushKeyboardBuffer();
}

// Searches upwards from lap 0, so the lowest lap wins. A file system error counts as a file that
// isn't there, and a result of 0 doesn't prove that lap 0 was recorded.
int32_t FirstRecordedLap(int32_t position, int32_t stage, int32_t lastLap) {
    const std::filesystem::path folder = PlaybackFolder(position);
    for (int32_t lap = 0; lap <= lastLap; ++lap) {
        std::error_code ec;
        if (std::filesystem::exists(folder / StageFileName(lap, stage), ec)) return lap;
    }
    return 0;
}

RankingEntry EntryOfThisGame() {
    RankingEntry game;
    game.Score = Player.Score;
    game.ReplayFlag = ReplayFiles.ReplayFlag;
    game.BombIsManual = Bomb.BombIsManual;
    game.AllCleared = GameDriver.AllCleared;
    game.StartStage = GameFlow.StartStage;
    game.Lap = GameFlow.Lap;
    game.StageIndex = GameFlow.StageIndex;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, the date and time fields keep the entry's defaults.
    if (localtime_r(&now, &local) != nullptr) {
        // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become the year 2000, month 1.
        game.Year = local.tm_year + 1900;
        game.Month = local.tm_mon + 1;
        game.Day = local.tm_mday;
        game.Hour = local.tm_hour;
        game.Minute = local.tm_min;
        game.Second = local.tm_sec;
    }
    game.GameNumber = Settings.GamesStarted;
    game.PadUsed = Input.JoystickPresent != 0 ? -1 : 0;
    // 0 means not windowed, so window sizes are stored one higher: index 0 as 1.
    game.DisplayMode = Settings.Windowed != 0 ? Settings.WindowSizeIndex + 1 : 0;
    return game;
}

// A negative result means the game did not rank, and the name entry stays closed.
void InsertRanking() {
    if (InsertRankingEntry(EntryOfThisGame()) >= 0) OpenNameEntry();
}

} // namespace md
