// Stage select: the cursor's wrap-around, the sideways jump to EXIT, leaving and starting a game.
#include "screen_fixture.h"

#include "game/screens/stage_select_screen.h"

namespace {

using namespace md;
using screentest::ScreenTest;

class StageSelect : public ScreenTest {};

TEST_F(StageSelect, CursorWrapsBothWaysAndExitLeavesWithoutAGame) {
    std::vector<int32_t> cursor;
    const uint8_t keys[] = {KeyCursorUp, KeyCursorDown, KeyCursorDown,
                            KeyCursorUp, KeyCursorUp,   KeyCursorLeft};
    int f = 0;
    for (uint8_t key : keys) {
        Tap(f, key);
        Then(f + 2, [&cursor] { cursor.push_back(GameFlow.StartStage); });
        f += 2;
    }
    Tap(f, KeyEnter);
    StageSelectLoop();
    // ALL -> EXIT -> ALL -> STAGE 1 -> ALL -> EXIT, and sideways on EXIT stays there.
    EXPECT_EQ(cursor, (std::vector<int32_t>{5, -1, 0, -1, 5, 5}));
    EXPECT_EQ(frame, f);
    EXPECT_EQ(Clicks().size(), 6u) << "five moves and EXIT; sideways on EXIT is silent";
    EXPECT_EQ(LoopFlags.PlayEnd, True16);
    EXPECT_EQ(Settings.GamesStarted, 0);
}

TEST_F(StageSelect, SidewaysJumpsToExitAndCancelLeaves) {
    for (uint8_t cancel : {uint8_t{KeyEscape}, uint8_t{45}}) {
        SetUp();
        Tap(0, KeyCursorDown);
        Tap(2, KeyCursorRight);
        Then(4, [] { EXPECT_EQ(GameFlow.StartStage, 5); });
        Tap(4, cancel);
        StageSelectLoop();
        EXPECT_EQ(frame, 4) << int{cancel};
        EXPECT_EQ(Clicks().size(), 3u) << int{cancel};
        EXPECT_EQ(Settings.GamesStarted, 0);
    }
}

// Choosing a stage starts a live game of that stage; when it ends the screen closes too.
TEST_F(StageSelect, ChoosingAStageStartsALiveGameAndClosesAfterIt) {
    Tap(0, KeyCursorDown);
    Tap(2, KeyCursorDown);
    Tap(4, 44); // shot 1 decides
    int32_t playedStage = -9;
    Then(8, [&] {
        playedStage = GameFlow.StageIndex;
        EXPECT_EQ(GameFlow.PlaybackMode, PlaybackLive);
        plat.PressKey(KeyF12);
    });
    StageSelectLoop();
    EXPECT_EQ(playedStage, 1);
    EXPECT_EQ(GameFlow.StartStage, 1);
    EXPECT_EQ(Settings.GamesStarted, 1);
    EXPECT_EQ(LoopFlags.StageSelectEnd, True16);
}

} // namespace
