// The help and caption lines of the menus in the player's language: every screen and row drawn
// under English and Japanese locales, each line at its place in its colour and font, and the
// English lines inside the 360-pixel panel, each before the next on its row.
#include "message_locale.h"
#include "screen_fixture.h"

#include "game/persistence/ranking.h"
#include "game/render/gdi_text.h"
#include "game/screens/option_rows.h"
#include "game/screens/option_screen.h"
#include "game/screens/ranking_screen.h"
#include "game/screens/stage_select_screen.h"
#include "platform/fonts/system_fonts.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace md;
using screentest::ScreenTest;
using testfix::MessageLocale;

// Drives the menu loops with a script of key taps and compares the text calls of a single frame
// with a table. A case gives the screen, the keys that reach a row and the lines expected there; a
// language gives the environment and which text column must come out. Run resets the shared state,
// plays the keys, logs one frame and returns its menu-font lines. One test checks their text,
// place and colour, the other their width. The fonts must exist before Run, because it picks the
// lines by font handle.
constexpr uint32_t White = 16777215, Cyan = 16776960;

// A line as drawn: place, colour and the text under each language.
struct Line {
    int32_t X, Y;
    // Red is the low byte and blue the high one: Cyan, 16776960, is 0xFFFF00, which would be
    // yellow if red came first.
    uint32_t Colour;
    const char* English;
    // Compared whole with the drawn text, so leading spaces and the width of the kana count. Text
    // that is not translated, such as LAST<2-4>, stands in both columns.
    const char* Japanese;
};

// The help lines shared by several screens.
constexpr const char* BackEn = " [DECIDE] [CANCEL]: back";
constexpr const char* BackJa = " [決定][ｷｬﾝｾﾙ]：戻る";
constexpr const char* ChangeEn = " [DECIDE]: change   [CANCEL]: back";
constexpr const char* ChangeJa = " [決定]：変更 [ｷｬﾝｾﾙ]：戻る";
// clang-format off
const std::vector<Line> AssignLines = {
    {0, 432, Cyan, " Joystick", " ｼﾞｮｲﾊﾟｯﾄﾞ"},
    {72, 432, Cyan, ": press one of its buttons 1 to 9", " ：[第１～第９]ボタンで設定"},
    {0, 448, Cyan, " Keys", " ｷｰﾎﾞｰﾄﾞ"},
    {72, 448, Cyan, ": press [A-Z], [L_SHIFT] or [L_CTRL]", " ：[A～Z][L_SHIFT][L_CTRL]で設定"},
};
// clang-format on

std::vector<Line> WithAssign(Line caption) {
    // The caption has to come first: lines are compared by index in drawing order, and the button
    // rows draw their caption before the four assignment lines.
    std::vector<Line> lines{caption};
    lines.insert(lines.end(), AssignLines.begin(), AssignLines.end());
    return lines;
}

// Tells Run which loop to enter. NameEntry and RankingList are the same loop, called with true and
// false.
enum class Screen { StageSelect, Option, NameEntry, RankingList };

struct Case {
    const char* Name;
    Screen On;
    std::vector<uint8_t> Keys; // tapped two frames apart once the screen is open
    std::vector<Line> Lines;   // every MenuFont line of the frame, in drawing order
};

// The table is built on the first call, from inside a test, so AssignLines at namespace scope is
// already filled when WithAssign copies it.
const std::vector<Case>& Cases() {
    // The keys count from where each screen opens. The option screen opens on EXIT, row 7 of 0 to
    // 7, and wraps: one Down gives row 0, four give row 3, and three Ups give 7 - 3 = row 4. The
    // ranking list opens on EXIT too, so one Down reaches the stored game and a second the empty
    // place below it.
    constexpr uint8_t Up = KeyCursorUp, Down = KeyCursorDown, Right = KeyCursorRight;
    // clang-format off
    static const std::vector<Case> cases = {
        {"stage select on ALL", Screen::StageSelect, {},
         {{0, 448, Cyan, " [DECIDE]: start the game   [CANCEL]: back", " [決定]：ﾌﾟﾚｲ開始 [ｷｬﾝｾﾙ]：戻る"}}},
        {"stage select on STAGE 3", Screen::StageSelect, {Down, Down, Down},
         {{0, 448, Cyan, " [DECIDE]: start the game   [CANCEL]: back", " [決定]：ﾌﾟﾚｲ開始 [ｷｬﾝｾﾙ]：戻る"}}},
        {"stage select on EXIT", Screen::StageSelect, {Up}, {{0, 448, Cyan, BackEn, BackJa}}},
        {"option row 0, screen mode", Screen::Option, {Down},
         {{0, 416, White, "[ SCREEN MODE ]", "【 ＳＣＲＥＥＮモードの設定 】"},
          {0, 432, White, " The screen mode of the next start", " 次回起動時のスクリーンモード"},
          {0, 448, Cyan, ChangeEn, ChangeJa}}},
        {"option row 1, music", Screen::Option, {Down, Down},
         {{0, 416, White, "[ MUSIC VOLUME ]", "【 ＢＧＭの設定 】"}, {0, 448, Cyan, ChangeEn, ChangeJa}}},
        {"option row 2, effects", Screen::Option, {Down, Down, Down},
         {{0, 416, White, "[ SOUND EFFECT VOLUME ]", "【 効果音の設定 】"}, {0, 448, Cyan, ChangeEn, ChangeJa}}},
        {"option row 3, shot 1", Screen::Option, {Down, Down, Down, Down},
         WithAssign({0, 416, White, "[ SHOT 1 / DECIDE BUTTON ]", "【 ショット１／決定の設定 】"})},
        {"option row 4, shot 2", Screen::Option, {Up, Up, Up},
         WithAssign({0, 416, White, "[ SHOT 2 / CANCEL BUTTON ]", "【 ショット２／キャンセルの設定 】"})},
        {"option row 5, bomb", Screen::Option, {Up, Up},
         WithAssign({0, 416, White, "[ BOMB BUTTON ]", "【 ボムの設定 】"})},
        {"option row 6, default", Screen::Option, {Up},
         {{0, 416, White, "[ PUT EVERY SETTING BACK TO ITS DEFAULT ]", "【 すべての設定を初期状態に戻す 】"},
          {0, 448, Cyan, ChangeEn, ChangeJa}}},
        {"option row 7, exit", Screen::Option, {}, {{0, 448, Cyan, BackEn, BackJa}}},
        {"name entry", Screen::NameEntry, {},
         {{0, 416, White, "[ NAME ENTRY ]", "【登録】"},
          {0, 432, White, " Type your name, or set it with [↑][↓][←][→]",
           " [↑][↓][←][→]で名前を登録して下さい"},
          {0, 448, Cyan, " [DECIDE] [CANCEL]: store the name", " [決定][ｷｬﾝｾﾙ]：登録終了"}}},
        {"ranking list on EXIT", Screen::RankingList, {}, {{0, 448, Cyan, BackEn, BackJa}}},
        {"ranking list on DELETE", Screen::RankingList, {Right},
         {{0, 432, White, " Delete the records of places 6 to 20", " ６位から２０位の記録を削除"},
          {0, 448, Cyan, " [DECIDE]: delete   [CANCEL]: back", " [決定]：削除 [ｷｬﾝｾﾙ]：戻る"}}},
        {"ranking list on a game", Screen::RankingList, {Down},
         {{0, 432, White, " STAGE SELECT<3>", " STAGE SELECT<3>"},
          {192, 432, White, "LAST<2-4>", "LAST<2-4>"},
          {0, 448, Cyan, " [DECIDE]: watch the replay   [CANCEL]: back", " [決定]：リプレイ開始 [ｷｬﾝｾﾙ]：戻る"}}},
        {"ranking list on an empty place", Screen::RankingList, {Down, Down},
         {{0, 432, White, "　　　　　　　　　＜＜　Ｎo Ｄａｔａ　＞＞", "　　　　　　　　　＜＜　Ｎo Ｄａｔａ　＞＞"}}},
    };
    // clang-format on
    return cases;
}

// Japanese is the expected outcome, not an input: it picks the column of Line that the variables
// in Vars must lead to.
struct Language {
    const char* Name;
    MessageLocale::Vars Vars;
    bool Japanese;
};

// LANG=ja_JP.UTF-8 needs that locale generated (scripts/install-deps --test does it).
const std::vector<Language>& Languages() {
    // The last three rows fix the precedence: LC_MESSAGES wins over LANG, and LANGUAGE wins over
    // LANG in both directions, towards Japanese and back to English.
    static const std::vector<Language> languages = {
        {"LANG=C",                               {{"LANG", "C"}},                                 false},
        {"no locale variable (POSIX)",           {},                                              false},
        {"LANG=en_US.UTF-8",                     {{"LANG", "en_US.UTF-8"}},                       false},
        {"LANG=ja_JP.UTF-8",                     {{"LANG", "ja_JP.UTF-8"}},                       true },
        {"LC_MESSAGES=ja_JP.UTF-8 under LANG=C", {{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, true },
        {"LANGUAGE=ja on C.UTF-8",               MessageLocale::Japanese(),                       true },
        {"LANGUAGE=en before LANG=ja_JP.UTF-8",  {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}},   false},
    };
    return languages;
}

class MenuTexts : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The catalogs beside the program, as in the portable folder.
        std::filesystem::copy(std::filesystem::path(MD_TEST_DIST_DIR) / "locale", saveDir / "locale",
                              std::filesystem::copy_options::recursive);
        CreateGameFonts();
        // A fatal failure in SetUp keeps the test body from running, so Run never filters by the
        // handle of a font that failed to load.
        ASSERT_GE(GdiFonts.MenuFont.Handle, 0) << "the menu font is not installed";
    }
    void TearDown() override {
        // Run logs into a local vector. Detaching here as well covers a loop that returned before
        // the step that detaches it, which would leave a pointer to a dead vector.
        SetGdiTextLog(nullptr);
        ReleaseGameFonts();
        ScreenTest::TearDown();
    }

    // The MenuFont lines of the frame after the case's keys, on its screen.
    std::vector<GdiTextCall> Run(const Case& c) {
        // Run is called many times within one test, so the steps, the frame count and the cursors
        // of the previous case have to go first.
        script.clear();
        frame = -1;
        Screens = ScreenState{};
        RankingEntry game;
        game.Used = 1;
        game.Name = "PLAYER   ";
        game.Score = 1000;
        // Stages and laps are stored from 0 and shown from 1: StartStage 2 is drawn as STAGE
        // SELECT<3>, and Lap 1 with StageIndex 3 as LAST<2-4>. Changing these values means
        // changing the expected lines.
        game.StartStage = 2;
        game.Lap = 1;
        game.StageIndex = 3;
        Ranking.RankingTable[0] = game;
        Ranking.RankingTable[1] = RankingEntry{};
        Ranking.RankPosition = 0;
        int f = 1;
        for (uint8_t key : c.Keys) {
            Tap(f, key);
            f += 2;
        }
        std::vector<GdiTextCall> log;
        // A step set for a frame runs before that frame is drawn, so the log is attached for
        // exactly one frame. With three keys the taps fall on frames 1, 3 and 5, f ends at 7 and
        // only frame 8 is logged.
        Then(f + 1, [&log] { SetGdiTextLog(&log); });
        Then(f + 2, [] {
            SetGdiTextLog(nullptr);
            RequestQuitAll();
        });
        switch (c.On) {
        case Screen::StageSelect: StageSelectLoop(); break;
        case Screen::Option: OptionLoop(); break;
        case Screen::NameEntry: RankingLoop(true); break;
        case Screen::RankingList: RankingLoop(false); break;
        }
        // The quit request that ended this loop must not reach the next Run, whose loop has to
        // start with clear flags.
        LoopFlags = LoopFlagsState{};
        std::vector<GdiTextCall> menu;
        // Text in other fonts is dropped here, which is why the cases list only the menu-font
        // lines.
        for (const GdiTextCall& call : log)
            if (call.Font == GdiFonts.MenuFont.Handle) menu.push_back(call);
        return menu;
    }
};

TEST_F(MenuTexts, EveryScreenAndRowUnderEnglishAndJapaneseLocales) {
    for (const Language& language : Languages()) {
        const MessageLocale locale(language.Vars);
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(language.Name) + ", " + c.Name);
            const std::vector<GdiTextCall> drawn = Run(c);
            // Has to be fatal: the loop below indexes c.Lines by the number of drawn lines. It
            // also catches a line too many or too few.
            ASSERT_EQ(drawn.size(), c.Lines.size());
            for (size_t i = 0; i < drawn.size(); ++i) {
                const Line& want = c.Lines[i];
                EXPECT_EQ(drawn[i].Text, language.Japanese ? want.Japanese : want.English);
                EXPECT_EQ(drawn[i].X, want.X);
                EXPECT_EQ(drawn[i].Y, want.Y);
                EXPECT_EQ(drawn[i].Colour, want.Colour);
            }
        }
    }
}

TEST_F(MenuTexts, TheEnglishLinesFitThePanel) {
    const MessageLocale english(MessageLocale::Vars{
        {"LANG", "C"}
    });
    for (const Case& c : Cases()) {
        const std::vector<GdiTextCall> drawn = Run(c);
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(std::string(c.Name) + ": \"" + drawn[i].Text + "\"");
            const int width = platform::SystemTextWidth(drawn[i].Text, drawn[i].Font);
            // A width of 0 would pass the limit below without proving anything.
            ASSERT_GT(width, 0);
            // A line ends before the next one on its row (the assignment labels before x 72).
            const bool shared = i + 1 < drawn.size() && drawn[i + 1].Y == drawn[i].Y;
            // The limit relies on lines of one row being drawn from left to right. For the stored
            // game, the line at x 0 must end by 192, where LAST<2-4> starts, and that one by 360,
            // the panel's edge.
            EXPECT_LE(drawn[i].X + width, shared ? drawn[i + 1].X : 360);
        }
    }
}

} // namespace
