// The stage flow over real frames: the stage set-up, the stage-clear sequence, the replay stage
// jumps, the starters and the end of a game.
#include "game_fixture.h"

#include "game/input/scan_codes.h"
#include "game/objects/random.h"
#include "game/persistence/settings.h"
#include "game/render/text.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace md;
using gametest::GameTest;

class StageFlow : public GameTest {};

// Ends a running game by pressing key on the given window pump.
void PressOnPump(platform::HeadlessPlatform& plat, uint8_t key, int pump) {
    plat.OnPump = [key, pump](platform::HeadlessPlatform& p, int n) {
        ASSERT_LT(n, 5000) << "the game did not end";
        if (n == pump) p.PressKey(key);
    };
}

// While a quit is pending no starter starts a game: a start would clear PlayEnd and play on, and
// would count and rank a game nobody played. Should one start, the window is closed again at
// every event step and the test fails.
TEST_F(StageFlow, NoGameStartsWhileAQuitIsPending) {
    const struct {
        const char* Name;
        void (*Start)();
    } starters[] = {
        {"live game", [] { StartLiveGame(); }},
        {"replay",    [] { StartReplay(0); } },
        {"demo",      [] { StartDemo(); }    },
    };
    Ranking.RankingTable[0].Used = 1; // a stored game for the replay and the demo
    bool played = false;
    plat.OnPump = [&](platform::HeadlessPlatform& p, int) { played = true, p.RequestClose(); };
    for (const auto& starter : starters) {
        SCOPED_TRACE(starter.Name);
        GameFlow.PlaybackMode = PlaybackLive;
        RequestQuitAll();
        starter.Start();
        EXPECT_FALSE(played) << "a game was played";
        EXPECT_EQ(Settings.GamesStarted, 0);
        EXPECT_EQ(Player.Score, -1) << "the interrupted game stays unranked";
        EXPECT_EQ(LoopFlags.PlayEnd, True16);
    }
}

TEST_F(StageFlow, InitStageClearsTheStageAndSeedsItFromTheClock) {
    BeginGame(PlaybackLive, -1, 2, 1);
    Pools.EnemyShipList.push_back({});
    StageTimeline.StageFrame = 300;
    BossState.BossDefeated = True16;
    GameDriver.StageClearShown = True16;
    ScreenEffects = ScreenEffectsState{5, {}, True16, 200, 3, True16, 17};
    ScreenEffects.ShakeOffset = PixelOffset{2, -1};
    Player.ScoreRate = 900;
    Player.Score = 4321;
    Player.Lives = 1;
    ReplayStream.ReplayLength = 50;
    plat.Clock = 123456;
    plat.CaptureFrames = true;
    plat.PressKey(KeyEscape);
    const int presents = plat.PresentCount;

    InitStage();
    EXPECT_EQ(EnemyShipCount(), 0);
    EXPECT_EQ(MyShipCount(), 4) << "a new ship";
    EXPECT_EQ(StageTimeline.StageFrame, 0);
    EXPECT_FALSE(IsTrue(BossState.BossDefeated));
    EXPECT_FALSE(IsTrue(GameDriver.StageClearShown));
    EXPECT_EQ(ScreenEffects.ShakeCounter, 0);
    EXPECT_EQ(ScreenEffects.ScrollY, 0.0f);
    EXPECT_EQ(ScreenEffects.ScrollSpeed, 0.0f);
    EXPECT_FALSE(IsTrue(ScreenEffects.ScrollStopped));
    EXPECT_EQ(ScreenEffects.LabelBlink, 0);
    EXPECT_EQ(ScreenEffects.ShakeOffset.X, 0);
    EXPECT_EQ(Player.ScoreRate, 100);
    EXPECT_EQ(ReplayStream.ReplayLength, 0);
    EXPECT_FLOAT_EQ(EnemyWeapons.BulletSpeedFactor, 1.2f);
    EXPECT_EQ(GameFlow.LapLevel, 1);
    EXPECT_EQ(GameDriver.StageStartScore, 4321);
    EXPECT_EQ(GameDriver.StageStartLives, 1);
    EXPECT_EQ(GameDriver.ReplaySeed, 123456);
    platform::KeyEvent e;
    EXPECT_EQ(plat.ReadKeyEvents(&e, 1), 0) << "buffered keys are discarded";
    // The stage is deterministic from the negated seed: the stars were the first draws.
    RandomGenerator g;
    SeedGenerator(g, -123456);
    EXPECT_EQ(Stars.StarList.size(), 100u);
    EXPECT_EQ(Stars.StarList[0].Speed, NextFloat(g) * 7 + 2);
    EXPECT_EQ(gametest::TextAt(360 - 14 * 12, 464, 14, TextStyle0), "NOW LOADING...");
    EXPECT_EQ(plat.PresentCount, presents + 1) << "the loading screen";
    EXPECT_TRUE(IsTrue(ScreenEffects.FadeActive));
    EXPECT_EQ(ScreenEffects.FadeOpening, 1);
}

TEST_F(StageFlow, LiveAndReplayStagesPlayTheirSongLoopedTheDemoPlaysNone) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("md_game_music_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Data" / "Bgm");
    for (const char* song : {"stg03.mid", "stg05.mid"}) std::ofstream(dir / "Data" / "Bgm" / song) << "MThd";
    platform::SetProgramDirForTests(dir);
    using gametest::MusicLog;
    BeginGame(PlaybackLive, -1, 2, 0);
    EXPECT_EQ(MusicLog::Calls,
              (std::vector<std::string>{"MTReadFile stg03.mid", "MTSetLoop -1", "MTSetVolume 75", "MTPlay"}));
    MusicLog::Calls.clear();
    BeginGame(PlaybackReplay, 4, 4, 1);
    EXPECT_EQ(MusicLog::Calls, (std::vector<std::string>{"MTStop", "MTReadFile stg05.mid", "MTSetLoop -1",
                                                         "MTSetVolume 75", "MTPlay"}));
    MusicLog::Calls.clear();
    BeginGame(PlaybackDemo, 2, 2, 0);
    EXPECT_TRUE(MusicLog::Calls.empty());
    // The end of a game stops the song.
    PressOnPump(plat, KeyF12, plat.PumpCount + 2);
    GameFlow.StartStage = 4;
    StartLiveGame();
    EXPECT_EQ(MusicLog::Calls.back(), "MTStop");
    EXPECT_EQ(MusicLog::Playing, 0);
    platform::SetProgramDirForTests({});
    fs::remove_all(dir);
}

TEST_F(StageFlow, TheDemoShowsNoLoadingScreenAndAGameEndClearsEverything) {
    BeginGame(PlaybackDemo, 2, 2, 0);
    EXPECT_EQ(plat.PresentCount, 0);
    EXPECT_EQ(MyShipCount(), 4);
    LoopFlags.PlayEnd = True16;
    Pacing.SlowdownEnabled = False16;
    InitStage();
    EXPECT_EQ(MyShipCount(), 0) << "clean-up only";
    EXPECT_TRUE(IsTrue(Pacing.SlowdownEnabled));
    EXPECT_EQ(plat.PresentCount, 0);
}

TEST_F(StageFlow, StageClearMovesOnAfter160Frames) {
    // clang-format off
    struct Row { int32_t Mode, StartStage, Stage, Lap; int32_t NextStage, NextLap; bool Ends; int32_t AllCleared; };
    const Row rows[] = {
        {PlaybackLive,   -1, 1, 0,  2, 0, false, 0},
        {PlaybackLive,   -1, 4, 0,  0, 1, false, 0}, // the second lap follows the last stage
        {PlaybackReplay, -1, 4, 0,  0, 1, false, 0},
        {PlaybackLive,    3, 3, 0,  3, 1, false, 0}, // one stage: the same stage on the next lap
        {PlaybackLive,   -1, 4, 1,  4, 1, true,  1}, // complete: the game-over screen ends it
        {PlaybackLive,    3, 3, 1,  3, 1, true,  1},
        {PlaybackDemo,    2, 2, 0,  2, 0, true,  0}, // the demo plays one stage
        {PlaybackDemo,    2, 2, 1,  2, 1, true,  0},
    };
    // clang-format on
    for (const Row& row : rows) {
        SetUp();
        // The game-over screen is left at once, and so is the pause the replay's empty stream opens.
        GameHooks.GameOverLoop = [] { LoopFlags.PlayEnd = True16; };
        GameHooks.PauseLoop = [] {};
        BeginGame(row.Mode, row.StartStage, row.Stage, row.Lap);
        ASSERT_TRUE(Frames(20));
        BossState.BossDefeated = True16;
        ASSERT_TRUE(Frames(159)) << row.Stage;
        EXPECT_TRUE(IsTrue(GameDriver.StageClearShown));
        EXPECT_EQ(GameFlow.StageIndex, row.Stage);
        const bool more = Frames(1);
        EXPECT_EQ(!more, row.Ends) << row.Mode << " " << row.StartStage << " " << row.Stage << " " << row.Lap;
        EXPECT_EQ(GameFlow.StageIndex, row.NextStage);
        EXPECT_EQ(GameFlow.Lap, row.NextLap);
        EXPECT_EQ(GameDriver.AllCleared, row.AllCleared);
        if (row.Ends) continue;
        EXPECT_FALSE(IsTrue(GameDriver.StageClearShown));
        EXPECT_FALSE(IsTrue(BossState.BossDefeated));
        EXPECT_EQ(StageTimeline.StageFrame, 1) << "the new stage's first frame ran";
        EXPECT_FLOAT_EQ(EnemyWeapons.BulletSpeedFactor, 1 + 0.2f * static_cast<float>(row.NextLap));
    }
}

TEST_F(StageFlow, StageClearWaitsWhileABossIsPresentAndTheScrollFollowsTheBoss) {
    BeginGame(PlaybackLive);
    ShipRecord& boss = Pools.EnemyShipList.emplace_back();
    boss.IsBoss = True16;
    boss.MaxHitPoints = 900;
    boss.HitPoints = -5;
    boss.Dead = True16; // a dead boss still counts until it is removed
    BossState.BossDefeated = True16;
    CheckBossAndScroll();
    EXPECT_TRUE(IsTrue(BossState.BossPresent));
    EXPECT_EQ(BossState.BossMaxHp, 900);
    EXPECT_EQ(BossState.BossHp, 0);
    EXPECT_FLOAT_EQ(ScreenEffects.ScrollSpeed, 0.01f);
    EXPECT_EQ(GameDriver.StageClearTimer, 0);
    for (int i = 0; i < 2000; ++i) CheckBossAndScroll();
    EXPECT_EQ(ScreenEffects.ScrollSpeed, 11.0f);
    Pools.EnemyShipList.clear();
    CheckBossAndScroll();
    EXPECT_FLOAT_EQ(ScreenEffects.ScrollSpeed, 10.975f);
    EXPECT_EQ(GameDriver.StageClearTimer, 1);
}

TEST_F(StageFlow, ReplayJumpsWrapAroundTheStagesTheEntryReached) {
    // clang-format off
    struct Row { int32_t StartStage, LastLap, LastStage, Lap, Stage; bool Next; int32_t ToLap, ToStage; };
    const Row rows[] = {
        {-1, 0, 2,  0, 2, true,   0, 0}, // past the last stage reached: back to the first
        {-1, 0, 2,  0, 1, true,   0, 2},
        {-1, 0, 2,  0, 0, false,  0, 2}, // before the first: the last stage reached
        {-1, 1, 1,  0, 4, true,   1, 0},
        {-1, 1, 1,  1, 0, false,  0, 4},
        {-1, 1, 1,  1, 1, true,   0, 0},
        { 3, 1, 3,  0, 3, true,   1, 3}, // one stage: between its laps
        { 3, 1, 3,  1, 3, true,   0, 3},
        { 3, 1, 3,  0, 3, false,  1, 3},
        { 3, 1, 3,  1, 3, false,  0, 3},
    };
    // clang-format on
    for (const Row& row : rows) {
        SetUp();
        GameDriver.ReplaySlot = 4;
        Ranking.RankingTable[4] = gametest::StoredGame(0, 0, row.StartStage, row.LastLap, row.LastStage);
        BeginGame(PlaybackReplay, row.StartStage, row.Stage, row.Lap);
        StageTimeline.StageFrame = 77;
        if (row.Next)
            ReplayNextStage();
        else
            ReplayPrevStage();
        EXPECT_EQ(GameFlow.Lap, row.ToLap) << row.Lap << "/" << row.Stage << (row.Next ? " next" : " prev");
        EXPECT_EQ(GameFlow.StageIndex, row.ToStage) << row.Lap << "/" << row.Stage;
        EXPECT_EQ(StageTimeline.StageFrame, 0) << "the stage starts anew";
    }
}

// A game recorded from lap 2 on (md-sim --lap 1) holds no stage file of lap 1: the jumps and the
// demo stay among the stages it recorded.
TEST_F(StageFlow, AGameRecordedFromLapTwoJumpsAndDemosOnlyAmongItsStages) {
    // clang-format off
    struct Row { int32_t StartStage, LastStage, Stage; bool Next; int32_t ToLap, ToStage; };
    const Row rows[] = {
        {-1, 4,  0, false,  1, 4}, // before its first stage: its last
        {-1, 4,  4, true,   1, 0}, // past its last: its first, on lap 2
        {-1, 4,  2, true,   1, 3},
        { 3, 3,  3, true,   1, 3}, // one stage on one lap: it stays
        { 3, 3,  3, false,  1, 3},
    };
    // clang-format on
    for (const Row& row : rows) {
        SetUp();
        GameDriver.ReplaySlot = 4;
        GameDriver.ReplayFirstLap = 1;
        Ranking.RankingTable[4] = gametest::StoredGame(0, 0, row.StartStage, 1, row.LastStage);
        BeginGame(PlaybackReplay, row.StartStage, row.Stage, 1);
        if (row.Next)
            ReplayNextStage();
        else
            ReplayPrevStage();
        EXPECT_EQ(GameFlow.Lap, row.ToLap) << row.Stage << (row.Next ? " next" : " prev");
        EXPECT_EQ(GameFlow.StageIndex, row.ToStage) << row.Stage;
    }

    SetUp();
    Ranking.RankingTable[0] = gametest::StoredGame(0, 0, -1, 1, 2);
    const std::filesystem::path folder = ReplayFolder() / PositionFolderName(0);
    std::filesystem::create_directories(folder);
    for (int32_t stage = 0; stage <= 2; ++stage) std::ofstream(folder / StageFileName(1, stage)).put('x');
    for (uint32_t clock = 1; clock <= 30; ++clock) {
        plat.Clock = clock * 7919;
        PressOnPump(plat, KeySpace, plat.PumpCount + 3);
        StartDemo();
        EXPECT_EQ(GameFlow.Lap, 1) << clock;
        EXPECT_LE(GameFlow.StageIndex, 2) << clock;
    }
}

TEST_F(StageFlow, TheDemoChoosesOnlyAmongTheLeadingRankedGames) {
    Ranking.RankingTable[0] = gametest::StoredGame(0, 0, -1, 1, 3); // a full game to lap 2, stage 4
    Ranking.RankingTable[1] = gametest::StoredGame(0, 0, 2, 1, 2);  // stage 3 on both laps
    Ranking.RankingTable[3] = gametest::StoredGame(0, 0, 4, 0, 4);
    std::vector<int> seen(20, 0);
    for (uint32_t clock = 1; clock <= 40; ++clock) {
        plat.Clock = clock * 7919;
        PressOnPump(plat, KeySpace, plat.PumpCount + 3);
        StartDemo();
        const int32_t slot = GameDriver.ReplaySlot;
        ASSERT_LT(slot, 2) << clock;
        seen[static_cast<size_t>(slot)] += 1;
        EXPECT_EQ(GameFlow.PlaybackMode, PlaybackDemo);
        EXPECT_EQ(GameFlow.StartStage, GameFlow.StageIndex) << "the demo plays one stage";
        if (slot == 1) {
            EXPECT_EQ(GameFlow.StageIndex, 2);
        }
        const int32_t position = 5 * GameFlow.Lap + GameFlow.StageIndex;
        if (slot == 0) {
            EXPECT_LE(position, 8);
        }
        EXPECT_TRUE(IsTrue(ScreenEffects.FadeActive)) << "the title fades back in";
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);

    SetUp();
    const int pumps = plat.PumpCount;
    StartDemo();
    EXPECT_EQ(plat.PumpCount, pumps) << "no ranked game: no demo";
}

TEST_F(StageFlow, F12EndsALiveGameWithoutDrawingThatFrameAndClearsIt) {
    Settings.GamesStarted = 4;
    plat.CaptureFrames = true;
    int presentsAtPump = -1;
    plat.OnPump = [&presentsAtPump](platform::HeadlessPlatform& p, int n) {
        if (n == 30) {
            p.PressKey(KeyF12);
            presentsAtPump = p.PresentCount;
        }
    };
    GameFlow.StartStage = -1;
    StartLiveGame();
    EXPECT_EQ(Settings.GamesStarted, 5);
    EXPECT_EQ(Player.Score, -1) << "not to be ranked";
    EXPECT_EQ(Player.Lives, 2);
    EXPECT_EQ(plat.PresentCount, presentsAtPump) << "the frame F12 ended was not drawn";
    EXPECT_EQ(MyShipCount(), 0) << "the game state is cleared";
    EXPECT_TRUE(IsTrue(LoopFlags.QuitRequested));
}

// The live games counter stops at the largest value the settings file holds, and that value
// reads back at the next start.
TEST_F(StageFlow, TheGamesStartedCounterStopsAtItsLargestValue) {
    for (const int32_t before : {INT32_MAX - 1, INT32_MAX}) {
        SCOPED_TRACE(before);
        SetUp();
        Settings.GamesStarted = before;
        PressOnPump(plat, KeyF12, 2);
        GameFlow.StartStage = 0;
        StartLiveGame();
        EXPECT_EQ(Settings.GamesStarted, INT32_MAX);
        SaveSettings();
        Settings = SettingsState{};
        LoadSettings();
        EXPECT_EQ(Settings.GamesStarted, INT32_MAX);
    }
}

TEST_F(StageFlow, AReplayStartsAtTheEntrysStartStageWithItsStoredValues) {
    Ranking.RankingTable[6] = gametest::StoredGame(9, 1, 3, 1, 3);
    PressOnPump(plat, KeyF12, 2);
    StartReplay(6);
    EXPECT_EQ(GameDriver.ReplaySlot, 6);
    EXPECT_EQ(ReplayFiles.ReplayFlag, 9);
    EXPECT_EQ(Bomb.BombIsManual, 1);
    EXPECT_EQ(GameFlow.StartStage, 3);
    EXPECT_EQ(GameFlow.StageIndex, 3);
    EXPECT_EQ(GameFlow.Lap, 0);
    EXPECT_EQ(GameFlow.PlaybackMode, PlaybackReplay);
}

} // namespace
