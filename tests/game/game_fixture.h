// Test helpers: a fresh game state on the headless platform, real frames of play, and reading
// back the bitmap-font text a frame drew.
#pragma once

#include "game_state_reset.h"
#include "render_fixtures.h"

#include "game/audio/music.h"
#include "game/collisions/collisions.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/flow/boss_scroll.h"
#include "game/flow/game_driver.h"
#include "game/objects/pools.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/persistence/settings.h"
#include "game/player/bomb.h"
#include "game/player/player_guns.h"
#include "game/render/display.h"
#include "game/render/stars.h"
#include "game/runtime/display_setup.h"
#include "game/runtime/pacing.h"
#include "game/runtime/present.h"
#include "game/runtime/window.h"
#include "game/session/game_flow.h"
#include "game/session/game_state.h"
#include "game/session/hooks.h"
#include "game/session/input_state.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"
#include "game/shell/game_hooks.h"
#include "game/shell/startup.h"
#include "game/stage/stage_timeline.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace gametest {

// The shared reset, in a window (the fixture's surfaces are 360 x 480).
inline void ResetGameState() {
    testfix::ResetGameState();
    md::Settings.Windowed = 1;
}

// A ranking entry holding a game, with the fields the stage flow reads.
inline md::RankingEntry StoredGame(int32_t replayFlag, int32_t bombIsManual, int32_t startStage,
                                   int32_t lastLap, int32_t lastStage) {
    md::RankingEntry e;
    e.Used = 1;
    e.ReplayFlag = replayFlag;
    e.BombIsManual = bombIsManual;
    e.StartStage = startStage;
    e.Lap = lastLap;
    e.StageIndex = lastStage;
    return e;
}

// Points the program folder at a fresh folder of this process, so that the settings, ranking and
// replays a test writes never land beside a real program.
inline std::filesystem::path UseSaveFolderOfThisProcess() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("md_saves_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    platform::SetProgramDirForTests(dir);
    md::ForgetSaveRootForTests();
    return dir;
}

// The font-sheet cell a glyph on BackSurface came from, with the coordinate font sheet.
struct Glyph {
    int32_t Style = -1; // 0, 1, 10; -1 nothing drawn there
    char Char = 0;
};

inline Glyph GlyphAt(int x, int y) {
    const platform::Surface& s = md::Display.BackSurface;
    if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return {};
    const uint32_t v = platform::GetPixel(s, x, y);
    if (v == 0) return {};
    const int sx = static_cast<int>(v & 0xFFFu) - 1, sy = static_cast<int>(v >> 12) - 1;
    if (sx % 12 != 0 || sy % 16 != 0 || sx >= 192) return {};
    if (sy >= 192) return {10, static_cast<char>(48 + sx / 12 + 16 * ((sy - 192) / 16))};
    return {sy / 96, static_cast<char>(32 + sx / 12 + 16 * ((sy % 96) / 16))};
}

// The n characters drawn from playfield column x (surface column x + offset) on row y, all in
// one style, or "" when anything else is there.
inline std::string TextAt(int x, int y, int n, int32_t style) {
    std::string text;
    for (int b = 0; b < n; ++b) {
        const Glyph g = GlyphAt(x + md::PlayfieldOffsetX() + 12 * b, y);
        if (g.Style != style) return "";
        text += g.Char;
    }
    return text;
}

// A centred text as DrawText places it.
inline bool CentredTextShown(int x, int y, const std::string& text, int32_t style) {
    const int n = static_cast<int>(text.size());
    return TextAt(x - 6 * n, y, n, style) == text;
}

// The music library's calls, logged by name (MTReadFile with its file name), and what MTIsPlay
// answers.
struct MusicLog {
    static inline std::vector<std::string> Calls;
    static inline int32_t Playing = 0;
    static int32_t ReadFile(const char* path) {
        Calls.push_back("MTReadFile " + std::filesystem::path(path).filename().string());
        return 1;
    }
    static int32_t Play() {
        Calls.push_back("MTPlay");
        Playing = 1;
        return 1;
    }
    static int32_t Stop() {
        Calls.push_back("MTStop");
        Playing = 0;
        return 1;
    }
    static int32_t FadeOut(int32_t ms) {
        Calls.push_back("MTFadeOut " + std::to_string(ms));
        return 1;
    }
    static int32_t SetLoop(int32_t flag) {
        Calls.push_back("MTSetLoop " + std::to_string(flag));
        return 1;
    }
    static int32_t SetVolume(int32_t percent) {
        Calls.push_back("MTSetVolume " + std::to_string(percent));
        return 1;
    }
    static int32_t IsPlay() { return Playing; }
    static int32_t SetPlayCount(int32_t ticks) {
        Calls.push_back("MTSetPlayCount " + std::to_string(ticks));
        return 0;
    }
    // A song of 480 ticks a beat at 150 beats a minute, 100000 ticks long.
    static int32_t GetLength() { return 100000; }
    static int32_t GetTempo() { return 150; }
    static void* GetHeader(void* header10) {
        const uint8_t bytes[10] = {6, 0, 0, 0, 1, 0, 2, 0, 480 & 0xFF, 480 >> 8};
        std::memcpy(header10, bytes, sizeof bytes);
        return header10;
    }
    static void Install() {
        Calls.clear();
        Playing = 0;
        md::UseMusicExportsForTests({ReadFile, Play, Stop, FadeOut, SetLoop, SetVolume, IsPlay, SetPlayCount,
                                     GetLength, GetTempo, GetHeader});
    }
};

// A fresh game on the headless platform: windowed, templates built, a coordinate font sheet and
// no sprite sheets (sprites are skipped), so text and curtain tiles read back by position.
class GameTest : public ::testing::Test {
  protected:
    platform::HeadlessPlatform plat;
    std::filesystem::path saveDir;

    void SetUp() override {
        plat = platform::HeadlessPlatform{};
        plat.CaptureFrames = false;
        platform::InstallPlatform(&plat);
        saveDir = UseSaveFolderOfThisProcess();
        ResetGameState();
        md::LoadCharacterTemplates();
        UseScreenMode(true);
        MusicLog::Install();
    }
    void TearDown() override {
        md::ResetMusicBindingForTests();
        md::Display = md::DisplayState{};
        platform::InstallPlatform(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
        platform::SetProgramDirForTests({});
        md::ForgetSaveRootForTests();
    }

    static void UseScreenMode(bool windowed) {
        rendertest::UseScreenMode(windowed);
        md::Display.FontSurface = rendertest::CoordinateSheet(256, 272);
        if (!windowed) {
            // The coordinate pixels need 32 bits: full-screen tests read positions only.
            md::Display.BackSurface = platform::CreateSurface(640, 480, 32);
        }
    }

    // A game of the given kind set up as its starter leaves it, its first stage begun.
    void BeginGame(int32_t mode, int32_t startStage = -1, int32_t stage = 0, int32_t lap = 0) {
        md::GameFlow.PlaybackMode = mode;
        md::GameFlow.StartStage = startStage;
        md::GameFlow.Lap = lap;
        md::Player.Lives = 2;
        md::Player.BombStock = 3;
        md::LoopFlags.PlayEnd = md::False16;
        md::GameFlow.StageIndex = stage;
        md::StartPacing();
        md::InitStage();
    }

    // Runs n frames of play; false when the game ended on the way.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!md::RunGameFrame()) return false;
        return true;
    }

    // Holds a key down (the snapshot) without leaving a buffered event behind.
    void Hold(uint8_t code, bool down = true) {
        plat.PushKey(code, down);
        plat.FlushKeyboardBuffer();
    }
};

// A copy of the generated Data/Graphics in a folder of this process, for tests that load the
// real sheets (loading rewrites the files' first bytes, so the shared folder is never used).
inline std::filesystem::path CopyOfDistData() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("md_game_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    fs::copy(fs::path(MD_TEST_DIST_DIR) / "Data" / "Graphics", dir / "Data" / "Graphics",
             fs::copy_options::recursive);
    fs::copy(fs::path(MD_TEST_DIST_DIR) / "locale", dir / "locale", fs::copy_options::recursive);
    return dir;
}

} // namespace gametest
