// The screens drawn with the generated sheets and the system fonts, compared with stored images:
// screens.bmp: the title, stage select, the option screen on a button row, the retire
// confirmation; ranking.bmp: name entry halfway through a name, the list with stored games, the
// delete confirmation; play.bmp: a frame of the title's demo, the loading screen, a replay's pause
// on EXIT, the game over once its curtain has closed. They are drawn with the Japanese catalog,
// whatever the machine's locale (DrawnScreenTest).
//
// Regenerate the stored images after an intended change of the drawing (or of the generated art):
//   MD_UPDATE_GOLDEN=1 build/tests/screens/screens_tests --gtest_filter='ScreensGolden.*'
// (it writes the files in tests/screens/golden/: look at them before committing them).
#include "bmp_writer.h"
#include "golden_compare.h"
#include "screen_fixture.h"
#include "screen_visits.h"

#include "game/objects/random.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/render/bmp_decoder.h"
#include "game/render/gdi_text.h"
#include "game/render/images.h"
#include "game/render/stars.h"
#include "game/screens/ranking_screen.h"
#include "game/shell/main_loop.h"

#include <filesystem>
#include <optional>

namespace {

using namespace md;
namespace fs = std::filesystem;

// The pictures shot, 360 x 480 each, side by side in one image.
class Sheet {
  public:
    explicit Sheet(int count) : count_(count) {
        image_.Width = 360 * count;
        image_.Height = 480;
        image_.Pixels.assign(static_cast<size_t>(image_.Width) * 480, 0);
    }
    // The picture on the drawing surface goes into the next column.
    void Shoot() {
        std::vector<uint32_t> xrgb;
        platform::ConvertToXrgb(Display.BackSurface, xrgb);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 360; ++x)
                image_.Pixels[static_cast<size_t>(y) * image_.Width + 360 * shots_ + x] =
                    xrgb[static_cast<size_t>(y) * 360 + x];
        ++shots_;
    }
    void ExpectMatches(const char* file) const {
        ASSERT_EQ(shots_, count_) << "pictures shot";
        bmptest::ExpectMatchesGolden(image_, fs::path(MD_SCREENS_GOLDEN_DIR) / file);
    }

  private:
    int count_;
    int shots_ = 0;
    DecodedImage image_;
};

// A stored game at a ranking position: its header and the stage file of its first stage, a stream
// of `frames` frames without input.
void StoreGame(int32_t position, const char* name, int32_t score, int32_t startStage, int32_t lap,
               int32_t stage, int frames) {
    RankingEntry e;
    e.Name = name;
    e.Score = score;
    e.StartStage = startStage;
    e.Lap = lap;
    e.StageIndex = stage;
    const fs::path folder = ReplayFolder() / PositionFolderName(position);
    ASSERT_TRUE(platform::WriteFileAtomically(folder / HeaderFileName(), EncodeReplayHeader(e, 77)));
    StageRecording r;
    r.Seed = 4242;
    r.Lives = 2;
    r.BombStock = 3;
    r.Input.assign(static_cast<size_t>(frames), 0);
    ASSERT_TRUE(WriteStageFile(folder / StageFileName(0, std::max(startStage, 0)), r));
}

class ScreensGolden : public screentest::DrawnScreenTest {
  protected:
    std::optional<Sheet> sheet;

    void SetUp() override {
        DrawnScreenTest::SetUp();
        ReseedRandom(-5000); // the stars of the title
    }
    // The picture of the frame before frame f goes into the next column of the sheet.
    void Shoot(int f) {
        Then(f, [this] { sheet->Shoot(); });
    }
    void Taps(int& f, uint8_t key, int n) {
        for (int i = 0; i < n; ++i, f += 2) Tap(f, key);
    }
};

TEST_F(ScreensGolden, TitleStageSelectOptionAndRetire) {
    sheet.emplace(4);
    plat.Clock = 5000;
    Ranking.RankingTable[0].Score = 1234560;
    int f = 36;
    Shoot(f); // the title: the ring turned by 36 degrees, the logo shade rising
    Taps(f, KeyCursorDown, 2);
    Taps(f, KeyEnter, 1); // OPTION
    Taps(f, KeyCursorDown, 5);
    Shoot(f += 10); // the shot 2 row with its assignment help
    Taps(f, KeyEscape, 1);
    Taps(f, KeyCursorUp, 2);
    Taps(f, KeyEnter, 1); // START
    Taps(f, KeyCursorDown, 4);
    Shoot(f += 10); // stage select on STAGE 4
    Taps(f, KeyEnter, 1);
    f += 60;
    Taps(f, KeyEscape, 1);
    Taps(f, KeyCursorDown, 1);
    Taps(f, KeyEnter, 1);
    Shoot(f); // the retire confirmation over the frozen game
    Then(f, [this] { plat.PressKey(KeyF12); });
    MainLoop();
    sheet->ExpectMatches("screens.bmp");
}

TEST_F(ScreensGolden, NameEntryListAndDeleteConfirmation) {
    sheet.emplace(3);
    StoreGame(0, "ARIEL    ", 2450300, -1, 1, 3, 10);
    StoreGame(1, "BOB      ", 1200000, 2, 0, 2, 10);
    StoreGame(2, "CLEO     ", 804010, -1, 0, 4, 10);
    StoreGame(3, "DAN      ", 33000, 0, 1, 0, 10);
    StoreGame(4, "EVE      ", 21000, -1, 0, 0, 10);
    StoreGame(5, "FAY      ", 9000, -1, 0, 1, 10);
    LoadRanking();
    // A finished live game ranking third, its recording in Temp.
    StageRecording r;
    fs::create_directories(ReplayFolder() / "Temp");
    ASSERT_TRUE(WriteStageFile(ReplayFolder() / "Temp" / StageFileName(0, 0), r));
    RankingEntry game;
    game.Score = 990000;
    game.Lap = 1;
    game.StageIndex = 1;
    ASSERT_GE(InsertRankingEntry(game), 0);
    ResetStars();
    int f = 10;
    Taps(f, 50, 1); // M
    Taps(f, 24, 2); // O O
    Taps(f, 49, 1); // N
    Shoot(f += 4);  // four of the nine places typed
    Taps(f, 38, 1); // L
    Taps(f, KeyEnter, 1);
    Shoot(f += 4); // the list on the new entry, with its stage help
    Taps(f, KeyCursorRight, 2);
    Taps(f, KeyEnter, 1);
    Shoot(f += 4); // REALLY? on NO
    Taps(f, KeyEscape, 2);
    RankingLoop(true);
    EXPECT_EQ(Ranking.RankingTable[2].Name, "MOONL    ");
    sheet->ExpectMatches("ranking.bmp");
}

// The screens inside and around a game, shot when the script reaches them.
class PlayGolden : public screentest::ScreenVisitTest {
  protected:
    Sheet sheet{4};

    void SetUp() override {
        ScreenVisitTest::SetUp();
        ReseedRandom(-5000);
    }
    void Shoot() { sheet.Shoot(); }
    // The title idles into its demo (a stored stream without input) and back; REPLAY, the stored
    // game's replay runs out of its stream into the pause; EXIT, back to the title; START, ALL and
    // a live game whose ship comes in as its last.
    void Act(screentest::Screen s, int visit, int n) override {
        using screentest::Screen;
        switch (s) {
        case Screen::Demo:
            if (n == 120) Shoot();
            if (n == 122) Tap(KeyEscape); // the demo ends
            return;
        case Screen::Title:
            if (visit == 2 && n == 12) Tap(KeyCursorDown);
            if (visit == 2 && n == 14) Go(KeyEnter, Screen::RankingList);
            if (visit == 3 && n == 12) Tap(KeyCursorUp);
            if (visit == 3 && n == 14) Go(KeyEnter, Screen::StageSelect);
            return;
        case Screen::RankingList:
            if (n == 12) Tap(KeyCursorDown); // the first row
            if (n == 14) Go(KeyEnter, Screen::Game);
            return;
        case Screen::Game:
            if (n == 1 && gamesStarted == 1) Shoot(); // the replay's loading screen
            if (n == 2 && gamesStarted == 2) Player.GameOverPending = True16;
            return;
        case Screen::PauseReplay:
            if (n == 12) Tap(KeyCursorDown);
            if (n == 16) {
                Shoot(); // on EXIT
                Tap(KeyEnter);
            }
            return;
        case Screen::ListAfterReplay:
            if (n == 12) Go(KeyEscape, Screen::Title);
            return;
        case Screen::StageSelect:
            if (n == 12) Go(KeyEnter, Screen::Game);
            return;
        case Screen::GameOverLive:
            if (n == 30) {
                Shoot(); // its curtain closed
                Tap(KeyF12);
            }
            return;
        default: return;
        }
    }
};

TEST_F(PlayGolden, DemoLoadingReplayPauseAndGameOver) {
    plat.Clock = 5000;
    StoreGame(0, "ARIEL    ", 2450300, -1, 0, 0, 200);
    LoadRanking();
    MainLoop();
    SCOPED_TRACE(VisitOrder());
    sheet.ExpectMatches("play.bmp");
}

} // namespace
