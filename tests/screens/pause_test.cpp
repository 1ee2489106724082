// The pause screen's menu and retire confirmation, and the game-over screen's fade gate.
#include "screen_fixture.h"

#include "game/screens/game_over_screen.h"
#include "game/screens/pause_screen.h"

namespace {

using namespace md;
using gametest::CentredTextShown;
using gametest::MusicLog;
using screentest::ScreenTest;

// A live game begun, with a score, for the screens that stand over it.
class Pause : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plat.Clock = 5000;
        BeginGame(PlaybackLive);
        Player.Score = 1234;
    }
    // The pause screen's heading and its two lines as drawn on the frame before frame f.
    void ExpectShown(int f, const char* heading, const char* second) {
        Then(f, [=] {
            EXPECT_TRUE(CentredTextShown(180, 208, heading, 1)) << heading << " at frame " << f;
            EXPECT_TRUE(CentredTextShown(180, 240, second, 0)) << second << " at frame " << f;
        });
    }
};

TEST_F(Pause, RetireNeedsRetireThenYesAndTheConfirmationStartsOnNo) {
    ExpectShown(1, "PAUSE", "RETIRE");
    Tap(1, KeyCursorDown); // RETIRE
    Tap(3, KeyEnter);
    Then(5, [] {
        EXPECT_EQ(Screens.PauseMainMenu, False16);
        EXPECT_EQ(Screens.ConfirmCursor, 1) << "NO first";
    });
    ExpectShown(5, "REALLY?", "NO");
    Tap(5, KeyEnter); // NO: back to the menu
    Then(7, [] { EXPECT_EQ(Screens.PauseMainMenu, True16); });
    Tap(7, KeyEnter);    // RETIRE again
    Tap(9, KeyCursorUp); // YES
    Then(11, [] { EXPECT_EQ(LoopFlags.PlayEnd, False16) << "nothing ends before YES"; });
    Tap(11, 44); // shot 1 decides
    PauseLoop();
    EXPECT_EQ(frame, 11);
    EXPECT_EQ(Player.Score, -1) << "a retired game is not registered";
    EXPECT_EQ(LoopFlags.PauseEnd, True16);
    EXPECT_EQ(LoopFlags.PlayEnd, True16);
    EXPECT_EQ(ScreenEffects.ScrollStopped, False16);
    EXPECT_EQ(Clicks().size(), 6u);
}

TEST_F(Pause, ContinueCancelAndTheConfirmationsCancelKeepTheGame) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Keys;
        int32_t PauseCursorAfter;
    };
    const Case cases[] = {
        {"CONTINUE",                                  {KeyEnter},                  0},
        {"Escape",                                    {KeyCursorRight, KeyEscape}, 1},
        {"shot 2",                                    {45},                        0},
        {"cancel in the confirmation, then CONTINUE",
         {KeyCursorUp, KeySpace, KeyEscape, KeyCursorDown, KeyEnter},
         0                                                                          },
    };
    for (const Case& c : cases) {
        SetUp();
        int f = 0;
        for (uint8_t key : c.Keys) {
            Tap(f, key);
            f += 2;
        }
        PauseLoop();
        EXPECT_EQ(frame, f - 2) << c.Name;
        EXPECT_EQ(LoopFlags.PlayEnd, False16) << c.Name;
        EXPECT_EQ(Player.Score, 1234) << c.Name;
        EXPECT_EQ(Screens.PauseCursor, c.PauseCursorAfter) << c.Name;
    }
}

TEST_F(Pause, InAReplayTheSecondItemReadsExitAndLeavesAtOnce) {
    for (int32_t mode : {PlaybackReplay, PlaybackDemo}) {
        SetUp();
        GameFlow.PlaybackMode = mode;
        ExpectShown(1, "PAUSE", "EXIT");
        Tap(1, KeyCursorUp);
        Tap(3, KeyEnter);
        PauseLoop();
        EXPECT_EQ(frame, 3) << mode;
        EXPECT_EQ(LoopFlags.PlayEnd, True16) << mode;
        EXPECT_EQ(Player.Score, 1234) << mode;
    }
}

TEST_F(Pause, PadMovesOnNewPushesAndDecidesWithShotOne) {
    UseJoystick(4);
    Then(0, [this] { plat.Pad.Y = 65535; }); // down, held for four frames: one move
    Then(4, [this] { plat.Pad.Y = 32767; });
    Then(6, [this] {
        EXPECT_EQ(Screens.PauseCursor, 1);
        plat.Pad.Buttons = 1; // button 1: decide RETIRE
    });
    Then(7, [this] { plat.Pad.Buttons = 0; });
    Then(8, [this] { plat.Pad.X = 0; }); // a sideways push on YES/NO: NO stays
    Then(9, [this] { plat.Pad.X = 32767; });
    Then(10, [this] { plat.Pad.Buttons = 2; }); // button 2: cancel back to the menu
    Then(11, [this] { plat.Pad.Buttons = 0; });
    Then(12, [this] { plat.Pad.Buttons = 1; }); // RETIRE again, still on NO
    Then(13, [this] { plat.Pad.Buttons = 0; });
    Then(14, [this] { plat.Pad.Y = 0; }); // up: YES
    Then(15, [this] { plat.Pad.Y = 32767; });
    Then(16, [this] { plat.Pad.Buttons = 1; });
    PauseLoop();
    EXPECT_EQ(frame, 16);
    EXPECT_EQ(Player.Score, -1);
    EXPECT_EQ(Clicks().size(), 6u) << "the sideways push on NO is silent";
}

// The game-over screen over the same frozen live game.
class GameOver : public Pause {};

// The closing curtain covers the playfield in 15 frames; until then every key is refused.
TEST_F(GameOver, RefusesToCloseUntilTheCurtainHasClosed) {
    const uint8_t keys[] = {KeyEnter, KeySpace, KeyEscape, 45, 44, KeyPadEnter};
    for (int f = 0; f <= 40; ++f) Then(f, [this, key = keys[f % 6]] { plat.PressKey(key); });
    MusicLog::Playing = 1;
    GameOverLoop();
    EXPECT_EQ(frame, 14) << "the first frame whose curtain level is 15 takes the key";
    EXPECT_EQ(ScreenEffects.FadeLevel, 15);
    EXPECT_EQ(LoopFlags.PlayEnd, True16);
    EXPECT_EQ(Player.Score, 1234) << "a finished game stays registrable";
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(MusicLog::Calls, std::vector<std::string>{"MTFadeOut 5000"});
    EXPECT_EQ(ScreenEffects.ScrollStopped, False16);
}

TEST_F(GameOver, AnyPadButtonClosesItOnceTheCurtainHasClosed) {
    UseJoystick(6);
    Then(20, [this] { plat.Pad.Buttons = 1u << 5; });
    GameOverLoop();
    EXPECT_EQ(frame, 20);
    EXPECT_TRUE(MusicLog::Calls.empty()) << "no fade without a song playing";
}

TEST_F(GameOver, F12EndsEverythingUnregistered) {
    Tap(2, KeyF12);
    GameOverLoop();
    EXPECT_EQ(frame, 2);
    EXPECT_EQ(Player.Score, -1);
    EXPECT_EQ(LoopFlags.QuitRequested, True16);
    EXPECT_TRUE(Clicks().empty());
}

} // namespace
