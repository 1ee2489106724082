// The one reset and the headless start: a game started after every layer's values were scribbled
// over plays exactly as a game started fresh, and the reset leaves the loaded resources alone.
#include "game/audio/sound_effects.h"
#include "game/collisions/collisions.h"
#include "game/enemies/enemies.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/flow/game_driver.h"
#include "game/flow/stage_recording.h"
#include "game/input/scan_codes.h"
#include "game/items/items.h"
#include "game/objects/pattern_records.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/player/bomb.h"
#include "game/player/player_guns.h"
#include "game/render/display.h"
#include "game/render/stars.h"
#include "game/runtime/pacing.h"
#include "game/runtime/window.h"
#include "game/screens/ranking_screen.h"
#include "game/screens/screen_state.h"
#include "game/session/game_state.h"
#include "game/session/settings_state.h"
#include "game/shell/headless_game.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace md;

struct Played {
    uint64_t Digest = 0; // GameStateDigest: generator, score, counters, pool counts
    int32_t Score = 0, Lives = 0, Bombs = 0, LastSerial = 0, Destroyed = 0;
    int64_t BulletsFired = 0;

    bool operator==(const Played&) const = default;
};

void Hold(platform::HeadlessPlatform& plat, int32_t code, bool down) {
    plat.PushKey(static_cast<uint8_t>(code), down);
    plat.FlushKeyboardBuffer();
}

// The third stage of the second lap, live, started as md-sim starts it: the default shot key
// held throughout, the default bomb key pressed once, the ship never lost.
Played PlayStage(platform::HeadlessPlatform& plat) {
    Collisions.PlayerHitSkipped = True16;
    Simulator.SimNoDrawing = True16;
    GameFlow.PlaybackMode = PlaybackLive;
    GameFlow.StartStage = 2;
    GameFlow.Lap = 1;
    GameFlow.StageIndex = 2;
    Player.Lives = 2;
    Player.BombStock = 3;
    StartPacing();
    plat.Clock = 7; // the live stage start seeds from the clock
    InitStage();
    Pacing.SlowdownEnabled = True16;
    Hold(plat, KeyZ, true);
    for (int f = 0; f < 1500; ++f) {
        if (f == 700) plat.PushKey(KeyC, true); // the press bombs: its event stays buffered
        if (f == 702) plat.PushKey(KeyC, false);
        if (!RunGameFrame()) break;
    }
    return {GameStateDigest(),          Player.Score,      Player.Lives,
            Player.BombStock,           Pools.EnemySerial, Collisions.EnemiesDestroyed,
            Simulator.EnemyBulletsFired};
}

// A value off its start in every global of every layer.
void ScribbleOverEveryLayer() {
    // objects
    AppendSlot(Pools.EnemyShipList).X = 99;
    AppendSlot(Pools.EnemyBulletList).Y = 99;
    Pools.EnemySerial = 321;
    AddPattern(PatternBulletCancel, 180, 240, 500);
    ReseedRandom(12345);
    Rnd();
    // session
    LoopFlags.PlayEnd = True16;
    LoopFlags.QuitRequested = True16;
    Pacing.TargetFps = 13;
    Pacing.SlowdownEnabled = False16;
    GameFlow.PlaybackMode = PlaybackReplay;
    GameFlow.LapLevel = 1;
    GameFlow.LastStageIndex = 1;
    GameDriver.StageClearTimer = 150;
    GameDriver.AllCleared = 1;
    Player.ScoreRate = 9000;
    Player.ItemPoints = 777;
    Player.GrazeSparkLimit = 0;
    Player.EnemyFireHold = 500;
    Player.PlayerInvincible = True16;
    BossState.BossDefeated = True16;
    BossState.BossPresent = True16;
    ScreenEffects.ShakeCounter = 400;
    ScreenEffects.ScrollSpeed = 9;
    Input.InputShot2 = True16;
    Input.ShipSpeed = 9;
    Input.KeyState[KeyX] = 0x80;
    ReplayStream.ReplayInput.assign(50, 0xFF);
    ReplayStream.ReplayLength = 50;
    Simulator.EnemyBulletsFired = 4444;
    StageTimeline.StageFrame = 6999;
    // persistence
    Settings.KeyShot1 = KeyA;
    Settings.KeyBomb = KeyS;
    Settings.Windowed = 0;
    Ranking.RankingTable[0].Score = 5;
    Ranking.RankPosition = 7;
    ReplayFiles.StageFrames = 88;
    ReplayFiles.Digests.push_back({});
    ReplayFiles.SaveStageFiles = false;
    platform::FileStepsBeforeInterruptForTests = 3;
    platform::SyncToDiskForTests = false;
    // audio
    SoundEffects.EnemyBlastSoundToggle = 1;
    SoundEffects.ExplosionSoundToggle = 1;
    // actors
    PlayerWeapons.FiringPartSide = 2;
    Bomb.BombTimer = 30;
    Bomb.BombIsManual = 1;
    Enemies.SpawnArg1 = 5;
    Enemies.SpawnArgN = 3;
    EnemyWeapons.BulletSpeedFactor = 3;
    FireContext.FireAngle = 45;
    FireContext.PatternLoop = 9;
    // collisions
    Collisions.EnemiesDestroyed = 66;
    // render
    Stars.StarCount = 3;
    Stars.StarList.assign(3, Star{1, 2, 3, 1});
    // runtime
    Startup.InitDone = True16;
    Startup.ScreenModeForThisRun = 0;
    // screens
    Screens.TitleCursor = 3;
    Screens.OptionCursor = 1;
    RankingScreen.RankCursor = 4;
    RankingScreen.QuitAfterName = true;
}

class HeadlessGame : public ::testing::Test {
  protected:
    std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("md_headless_" + std::to_string(::getpid()));

    void SetUp() override {
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir / "Data");
        platform::SetProgramDirForTests(saveDir);
        ForgetSaveRootForTests();
    }
    void TearDown() override {
        Display = DisplayState{};
        platform::InstallPlatform(nullptr);
        platform::SetProgramDirForTests({});
        ForgetSaveRootForTests();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
};

TEST_F(HeadlessGame, AScribbledGameResetAndStartedAgainPlaysAsAFreshOne) {
    platform::HeadlessPlatform fresh;
    StartHeadlessGame(fresh);
    const Played first = PlayStage(fresh);
    ASSERT_GT(first.Score, 0);
    ASSERT_LT(first.Bombs, 3); // the bomb key was read

    ScribbleOverEveryLayer();
    platform::HeadlessPlatform again;
    StartHeadlessGame(again);
    // What the next stage start resets anyway, or what never reaches a game frame, the digest
    // cannot see: those values are read back directly.
    EXPECT_EQ(Pools.EnemySerial, 0);
    EXPECT_EQ(PatternCount(), 0);
    EXPECT_EQ(Bomb.BombTimer, 0);
    EXPECT_EQ(FireContext.PatternLoop, 0);
    EXPECT_EQ(SoundEffects.EnemyBlastSoundToggle, 0);
    EXPECT_EQ(Startup.InitDone, 0);
    EXPECT_EQ(Screens.TitleCursor, ScreenState{}.TitleCursor);
    EXPECT_EQ(RankingScreen.RankCursor, RankingScreenState{}.RankCursor);
    EXPECT_EQ(Ranking.RankPosition, 0);
    EXPECT_EQ(platform::FileStepsBeforeInterruptForTests, -1);
    EXPECT_TRUE(platform::SyncToDiskForTests);
    EXPECT_EQ(PlayStage(again), first);
}

TEST_F(HeadlessGame, TheResetKeepsTheLoadedResources) {
    platform::HeadlessPlatform plat;
    StartHeadlessGame(plat, {.Windowed = false});
    EXPECT_EQ(Settings.Windowed, 0);
    EXPECT_EQ(Display.BackSurface.Width, 640);
    EXPECT_EQ(Display.BackSurface.Height, 480);
    EXPECT_EQ(Settings.BgmVolume, 0);
    EXPECT_EQ(Settings.SeVolume, 0);

    ResetAllGameValues();
    EXPECT_EQ(Templates.CharacterTemplates[34].Width, 32); // the item star
    EXPECT_EQ(Items.ItemPrototype.TemplateId, 34);
    EXPECT_EQ(Display.BackSurface.Width, 640);
    EXPECT_EQ(Settings.Windowed, SettingsState{}.Windowed);
}

} // namespace
