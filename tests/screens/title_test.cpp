// The title screen as the main loop: its cursor, the repeat, the sideways jump, the idle count
// and the demo, and the nested loops unwinding on F12.
#include "screen_fixture.h"

#include "game/screens/title_screen.h"
#include "game/shell/main_loop.h"

namespace {

using namespace md;
using screentest::ScreenTest;

class Title : public ScreenTest {
  protected:
    // The title cursor at the start of every frame up to `frames`, then F12.
    std::vector<int32_t> RunRecordingCursor(int frames) {
        std::vector<int32_t> cursor;
        for (int f = 1; f <= frames; ++f) Then(f, [&cursor] { cursor.push_back(Screens.TitleCursor); });
        Then(frames, [this] { plat.PressKey(KeyF12); });
        MainLoop();
        return cursor;
    }
};

TEST_F(Title, HeldDownMovesAtOnceThenEverySixFramesWithKeysOrPad) {
    for (const char* way : {"cursor key", "pad"}) {
        SetUp();
        const bool pad = std::string(way) == "pad";
        if (pad) UseJoystick(4);
        Then(0, [this, pad] {
            if (pad)
                plat.Pad.Y = 65535;
            else
                plat.PressKey(KeyCursorDown);
        });
        const std::vector<int32_t> cursor = RunRecordingCursor(25);
        // Entry f is the cursor after frame f - 1: moves on frames 0, 6, 12, 18 and 24.
        std::vector<int32_t> expected;
        for (int f = 1; f <= 25; ++f)
            expected.push_back(f <= 6 ? 1 : f <= 12 ? 2 : f <= 18 ? 3 : f <= 24 ? 0 : 1);
        EXPECT_EQ(cursor, expected) << way;
        EXPECT_EQ(Clicks().size(), 5u) << way;
    }
}

TEST_F(Title, ReleasingTheKeyLetsTheNextPressMoveAtOnce) {
    Tap(0, KeyCursorDown);
    Tap(2, KeyCursorDown);
    Tap(4, KeyCursorUp);
    const std::vector<int32_t> cursor = RunRecordingCursor(6);
    EXPECT_EQ(cursor, (std::vector<int32_t>{1, 1, 2, 2, 1, 1}));
}

TEST_F(Title, SidewaysJumpsToEndOnceAndEndQuitsWithoutASound) {
    Tap(0, KeyCursorLeft);
    Tap(2, KeyCursorRight);
    Then(4, [] { EXPECT_EQ(Screens.TitleCursor, TitleEnd); });
    Tap(4, KeyEnter);
    MainLoop();
    EXPECT_EQ(frame, 4) << "END ends the main loop on the frame it is chosen";
    EXPECT_EQ(Clicks().size(), 1u) << "one click for the jump, none for the second push or END";
    EXPECT_EQ(LoopFlags.QuitRequested, True16);
    EXPECT_EQ(LoopFlags.PlayEnd, False16) << "END sets only the quit request";
}

TEST_F(Title, EscapeQuits) {
    Tap(3, KeyEscape);
    MainLoop();
    EXPECT_EQ(frame, 3);
    EXPECT_TRUE(Clicks().empty());
}

// The demo starts after 400 frames without a decide, up or down, and only when the ranking holds
// a stored game; a move restarts the count.
TEST_F(Title, FourHundredIdleFramesStartTheDemoOnlyWhenGamesAreStored) {
    struct Case {
        bool Stored;
        int MoveAt;         // a frame with cursor up held, or -1
        int DemoFirstFrame; // the first frame of the demo, -1 none
    };
    const Case cases[] = {
        {false, -1,  -1 },
        {true,  -1,  400},
        {true,  150, 551},
    };
    for (const Case& c : cases) {
        SetUp();
        Ranking.RankingTable[0].Used = c.Stored ? 1 : 0;
        int demoFrame = -1;
        std::vector<int32_t> idle;
        for (int f = 1; f <= 700; ++f)
            Then(f, [&, f] {
                if (GameFlow.PlaybackMode == PlaybackDemo && demoFrame < 0) {
                    demoFrame = f;
                    plat.PressKey(KeyEscape); // a key ends the demo
                }
            });
        if (c.MoveAt >= 0) Tap(c.MoveAt, KeyCursorUp);
        Then(399, [&] { idle.push_back(Screens.IdleFrames); });
        Then(700, [this] { plat.PressKey(KeyF12); });
        MainLoop();
        EXPECT_EQ(demoFrame, c.DemoFirstFrame) << c.Stored << " " << c.MoveAt;
        if (!c.Stored) {
            EXPECT_EQ(idle, std::vector<int32_t>{399}) << "399 frames counted, no demo yet";
            EXPECT_EQ(Screens.IdleFrames, 700 - 400) << "the count starts again after 400";
        }
    }
}

// The logo's grey starts at 0, so the first frame sets 191 rising; it climbs by 2 to 255, then
// falls back by 2 to 191. The ring turns one degree a frame and wraps once past 360.
TEST_F(Title, LogoShadeBouncesBetween191And255AndTheRingTurnsADegreeAFrame) {
    // clang-format off
    struct Row { int Frame; int32_t Shade; bool Rising; };
    const Row rows[] = {
        {1,   191, true},
        {2,   193, true},
        {33,  255, true},
        {34,  255, false},
        {35,  253, false},
        {66,  191, false},
        {67,  191, true},
        {99,  255, true},
        {100, 255, false},
    };
    // clang-format on
    int f = 0;
    auto runTo = [&f](int until) {
        for (; f < until; ++f) StepTitle();
    };
    for (const Row& row : rows) {
        runTo(row.Frame);
        EXPECT_EQ(Screens.LogoShade, row.Shade) << row.Frame;
        EXPECT_EQ(IsTrue(Screens.LogoShadeRising), row.Rising) << row.Frame;
        EXPECT_FLOAT_EQ(Screens.TitleAngle, static_cast<float>(row.Frame)) << row.Frame;
    }
    runTo(360);
    EXPECT_FLOAT_EQ(Screens.TitleAngle, 360);
    runTo(361);
    EXPECT_FLOAT_EQ(Screens.TitleAngle, 1);
}

// F12 in the pause screen of a game started from stage select returns through every loop.
TEST_F(Title, F12InThePauseOfALiveGameUnwindsEveryLoop) {
    Tap(1, KeyEnter);   // START: stage select
    Tap(3, KeyEnter);   // ALL: a live game
    Tap(10, KeyEscape); // pause
    Then(12, [] { EXPECT_EQ(LoopFlags.PauseEnd, False16) << "the pause screen is up"; });
    Tap(12, KeyF12);
    MainLoop();
    EXPECT_EQ(frame, 12);
    EXPECT_EQ(Settings.GamesStarted, 1);
    EXPECT_EQ(Player.Score, -1) << "the game is not registered";
    EXPECT_EQ(LoopFlags.QuitRequested, True16);
}

} // namespace
