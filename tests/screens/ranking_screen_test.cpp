// The ranking screen: the name entry as scripted keys, the list's cursor, deleting places 6 to 20,
// a replay started from the list returning to it, and the curtain and background on either mode.
#include "screen_fixture.h"

#include "game/input/scan_codes.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/screens/ranking_screen.h"

namespace {

using namespace md;
using screentest::ScreenTest;

class RankingScreen_ : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LoadRanking();
    }
    std::filesystem::path Replay() const { return saveDir / "Data" / "Replay"; }
    // n games stored at positions 0..n-1 with scores 2000, 1900, ... and a stage file each.
    void StoreGames(int n) {
        for (int i = 0; i < n; ++i) {
            RankingEntry e;
            e.Name = "PLAYER   ";
            e.Score = 2000 - 100 * i;
            ASSERT_TRUE(platform::WriteFileAtomically(Replay() / PositionFolderName(i) / HeaderFileName(),
                                                      EncodeReplayHeader(e, i)));
            ASSERT_TRUE(
                WriteStageFile(Replay() / PositionFolderName(i) / StageFileName(0, 0), StageRecording{}));
        }
        LoadRanking();
    }
    // A finished live game of the given score entered at its place, its recording in Temp.
    void EnterGame(int32_t score) {
        ASSERT_TRUE(std::filesystem::create_directories(Replay() / "Temp"));
        StageRecording r;
        r.Seed = 31337;
        ASSERT_TRUE(WriteStageFile(Replay() / "Temp" / StageFileName(0, 0), r));
        RankingEntry game;
        game.Score = score;
        ASSERT_GE(InsertRankingEntry(game), 0);
    }
    // Taps the keys two frames apart from frame 1 on; returns the next free frame.
    int Type(const std::vector<uint8_t>& keys, int at = 1) {
        for (uint8_t k : keys) {
            Tap(at, k);
            at += 2;
        }
        return at;
    }
};

TEST_F(RankingScreen_, NameEntryFromScriptedKeys) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Keys; // Enter is tapped after them
        const char* Stored;
    };
    // clang-format off
    const Case cases[] = {
        {"letters, digits and signs",          {KeyA, KeyB, Key1, KeyPad7, KeyPadPlus},                    "AB17+    "},
        {"ten letters: the tenth overwrites",  {KeyA, KeyA, KeyA, KeyA, KeyA, KeyA, KeyA, KeyA, KeyA, KeyB}, "AAAAAAAAB"},
        {"leading spaces are dropped",         {57, 57, 57, KeyA, KeyB, KeyC},                               "ABC      "},
        {"backspace at the first place",       {KeyBackspace, KeyA, KeyB, KeyBackspace, KeyC},               "AC       "},
        {"cursor up on a blank gives *",       {KeyA, KeyCursorUp},                                          "A*       "},
        {"cursor down on a blank gives A",     {KeyCursorDown, KeyCursorRight, KeyB},                        "AB       "},
        {"cursor left wraps to the ninth",     {KeyCursorLeft, KeyZ},                                        "Z        "},
        {"delete at the first place",          {KeyA, KeyB, KeyC, KeyCursorLeft, KeyCursorLeft, KeyCursorLeft, KeyDelete}, "BC       "},
        {"insert opens a space",               {KeyA, KeyB, KeyCursorLeft, KeyInsert, KeyC},                  "ACB      "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        StoreGames(3);
        EnterGame(1950); // second place
        const int end = Type(c.Keys);
        Tap(end, KeyEnter);
        Then(end + 2, [] { EXPECT_EQ(LoopFlags.NameEntryDone, True16) << "list mode after the name"; });
        Tap(end + 4, KeyEscape);
        RankingLoop(true);
        EXPECT_EQ(Ranking.RankingTable[1].Name, c.Stored);
        EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"));
        Ranking = RankingState{};
        LoadRanking();
        EXPECT_EQ(Ranking.RankingTable[1].Name, c.Stored) << "the header file holds the name";
        EXPECT_EQ(Ranking.RankingTable[1].Score, 1950);
        EXPECT_EQ(Ranking.RankingTable[2].Score, 1900);
        StageRecording r;
        EXPECT_EQ(ReadStageFile(Replay() / "No02" / StageFileName(0, 0), r), StageFileRead::Whole);
        EXPECT_EQ(r.Seed, 31337) << "the live game's recording is the entry's replay";
        TearDown();
    }
}

TEST_F(RankingScreen_, ABlankNameIsRefusedAndF12StoresTheNameThenQuits) {
    StoreGames(1);
    EnterGame(500);
    Tap(1, KeyEnter);  // blank: refused
    Tap(3, KeyEscape); // blank: refused too
    Then(5, [] { EXPECT_EQ(LoopFlags.NameEntryDone, False16); });
    Type({KeyZ}, 5);
    Tap(7, KeyF12);
    RankingLoop(true);
    EXPECT_EQ(Ranking.RankingTable[1].Name, "Z        ");
    EXPECT_EQ(LoopFlags.QuitRequested, True16);
    EXPECT_TRUE(std::filesystem::exists(Replay() / "No02" / HeaderFileName()));
}

// However the name entry is left, the game is stored: F12 on a blank name quits at once, as does
// a quit request (a signal or the window closing), with the typed name or the placeholder.
TEST_F(RankingScreen_, LeavingTheNameEntryAnyWayStoresTheGame) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Keys;
        bool QuitRequest; // else F12 after the keys
        const char* Stored;
    };
    // clang-format off
    const Case cases[] = {
        {"F12 on a blank name",         {},           false, UnnamedEntryName},
        {"a quit on a blank name",      {},           true,  UnnamedEntryName},
        {"a quit with a typed name",    {KeyA, KeyB}, true,  "AB       "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        StoreGames(1);
        EnterGame(500);
        const int at = Type(c.Keys);
        if (c.QuitRequest)
            Then(at, [] { RequestQuitAll(); });
        else
            Tap(at, KeyF12);
        RankingLoop(true);
        EXPECT_EQ(LoopFlags.QuitRequested, True16);
        EXPECT_EQ(LoopFlags.NameEntryDone, True16);
        EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"));
        Ranking = RankingState{};
        LoadRanking();
        EXPECT_EQ(StoredGameCount(), 2);
        EXPECT_EQ(Ranking.RankingTable[1].Name, c.Stored);
        EXPECT_EQ(Ranking.RankingTable[1].Score, 500);
        TearDown();
    }
}

TEST_F(RankingScreen_, TheListOpensOnExitAndDeleteKeepsTheFirstFive) {
    StoreGames(12);
    Then(1, [] { EXPECT_EQ(RankingScreen.RankCursor, 20) << "on EXIT"; });
    Tap(1, KeyCursorUp);
    Then(3, [] { EXPECT_EQ(RankingScreen.RankCursor, 19) << "up goes to the 20th row"; });
    Tap(3, KeyCursorLeft);
    Then(5, [] { EXPECT_EQ(RankingScreen.RankCursor, 20) << "sideways jumps to the bottom line"; });
    Tap(5, KeyCursorRight); // DELETE
    Tap(7, KeyEnter);
    Then(9, [] {
        EXPECT_EQ(RankingScreen.RankListMain, False16);
        EXPECT_EQ(RankingScreen.DeleteConfirmCursor, 1) << "the confirmation starts on NO";
    });
    Tap(9, KeyCursorUp); // YES
    Tap(11, KeyEnter);
    Then(13, [] {
        EXPECT_EQ(RankingScreen.RankListMain, True16);
        EXPECT_EQ(StoredGameCount(), 5);
    });
    Tap(13, KeyEnter); // DELETE again: nothing left to delete
    Then(15, [] { EXPECT_EQ(RankingScreen.RankListMain, True16); });
    Tap(15, KeyEscape);
    RankingLoop(false);
    for (int p = 0; p < 5; ++p)
        EXPECT_TRUE(std::filesystem::exists(Replay() / PositionFolderName(p) / HeaderFileName()));
    for (int p = 5; p < 20; ++p) EXPECT_TRUE(std::filesystem::is_empty(Replay() / PositionFolderName(p)));
}

TEST_F(RankingScreen_, ARowWithAGameStartsItsReplayAndTheListReturns) {
    StoreGames(2);
    Tap(1, KeyCursorDown); // the first row
    Tap(3, KeyCursorDown); // the second
    Tap(5, KeyEnter);      // its replay: an empty stream pauses at once
    Tap(9, KeyCursorDown); // EXIT on the pause menu
    Tap(11, KeyEnter);
    Then(14, [] {
        EXPECT_EQ(GameDriver.ReplaySlot, 1);
        EXPECT_EQ(GameFlow.PlaybackMode, PlaybackReplay);
        EXPECT_EQ(LoopFlags.RankingEnd, False16) << "the list again";
    });
    Tap(15, KeyCursorDown);
    Tap(17, KeyCursorDown);
    Tap(19, KeyCursorDown); // the third row: no game
    Tap(21, KeyEnter);
    Then(23, [] { EXPECT_EQ(GameDriver.ReplaySlot, 1) << "a row without a game ignores decide"; });
    Tap(23, KeyEscape);
    RankingLoop(false);
}

} // namespace

namespace {

using namespace md;

// The screen opens its curtain in eight pictures whatever the screen before left (the closed
// curtain of a game over, or none), the stars and the scroll move, and its texts show once open.
TEST_F(RankingScreen_, OpensItsCurtainAndMovesItsBackgroundInEntryAndListMode) {
    struct Case {
        const char* Name;
        bool Entry;
        bool CurtainClosedBefore;
        const char* Title;
    };
    const Case cases[] = {
        {"name entry after a game over", true,  true,  "ENTRY" },
        {"list after a game over",       false, true,  "REPLAY"},
        {"list from the title",          false, false, "REPLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        StoreGames(2);
        if (c.Entry) EnterGame(1950);
        ResetStars();
        if (c.CurtainClosedBefore) {
            StartFadeClose();
            for (int i = 0; i < 16; ++i) StepFade();
        } else {
            ScreenEffects.FadeActive = False16;
            ScreenEffects.CurtainRow = -1;
        }
        std::vector<int32_t> rows;
        std::vector<float> scroll, star;
        for (int f = 1; f <= 12; ++f)
            Then(f, [&] {
                rows.push_back(ScreenEffects.CurtainRow);
                scroll.push_back(ScreenEffects.ScrollY);
                star.push_back(Stars.StarList[0].Y);
            });
        Then(12, [&c] {
            EXPECT_TRUE(gametest::CentredTextShown(180, 16, c.Title, 1)) << "the screen is seen once open";
        });
        if (c.Entry) {
            Type({KeyA}, 12);
            Tap(14, KeyEnter);
        }
        Tap(16, KeyEscape);
        RankingLoop(c.Entry);
        EXPECT_EQ(rows, (std::vector<int32_t>{7, 6, 5, 4, 3, 2, 1, 0, -1, -1, -1, -1}));
        for (size_t i = 1; i < scroll.size(); ++i) {
            EXPECT_NE(scroll[i], scroll[i - 1]) << "the scroll moves, picture " << i;
            EXPECT_NE(star[i], star[i - 1]) << "the stars move, picture " << i;
        }
        TearDown();
    }
}

} // namespace
