// The in-game picture: the HUD and its labels, the curtain, the shake, the scroll and the
// background, read back from the drawing surface through the coordinate font sheet.
#include "game_fixture.h"

#include "game/objects/random.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/hud.h"
#include "game/render/text.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace md;
using gametest::CentredTextShown;
using gametest::GameTest;
using gametest::TextAt;

// The tests read the picture back through the coordinate font sheet: a drawn pixel holds its sheet
// column plus 1 in the low 12 bits and its sheet row plus 1 above them, so 0 means nothing was
// drawn there.
class Frame : public GameTest {};

// The surface is cleared first because the readers take any pixel other than 0 as drawn, and text
// from an earlier call would still be found.
void RedrawHud() {
    platform::FillSurface(Display.BackSurface, 0);
    DrawHud();
}

TEST_F(Frame, HudShowsScoreCountersRateAndBulletCount) {
    BeginGame(PlaybackLive);
    Player.Score = 1234;
    Player.ScoreRate = 250;
    Player.ItemPoints = 7;
    Player.Lives = 2;
    Player.BombStock = 3;
    Pacing.MeasuredFps = 39.6f;
    // Only the size of the list matters here: the HUD shows it as the bullet count, 12, under the
    // frame rate.
    Pools.EnemyBulletList.resize(12);
    RedrawHud();
    EXPECT_EQ(TextAt(97, 0, 5, TextStyle1), "SCORE");
    EXPECT_EQ(TextAt(156, 0, 9, TextStyle0), "000001234");
    // clang-format off
    struct Counter { const char* Icon; const char* Value; int Y; };
    // The icons are named by the characters GlyphAt decodes from set 10, which starts at '0' (48)
    // on sheet row 192. 'P' is 80, 32 cells on, so it is the first cell of the third line, at (0,
    // 224).
    const Counter counters[] = {{"PQ", "250", 32}, {"TU", "7", 48}, {"XY", "2", 64}, {"\\]", "3", 80}};
    // clang-format on
    for (const Counter& c : counters) {
        EXPECT_EQ(TextAt(1, c.Y, 2, GlyphSet10), c.Icon) << c.Y;
        EXPECT_EQ(TextAt(25, c.Y, static_cast<int>(std::string(c.Value).size()), TextStyle1), c.Value) << c.Y;
    }
    EXPECT_EQ(TextAt(360 - 24, 32, 2, TextStyle1), "40") << "the frame rate, rounded, ends at the right edge";
    EXPECT_EQ(TextAt(360 - 24, 48, 2, TextStyle1), "12");
    EXPECT_FALSE(CentredTextShown(180, 128, "STAGE CLEAR", TextStyle1));

    Pacing.MeasuredFps = 0;
    GameDriver.StageClearShown = True16;
    RedrawHud();
    // Column 348 is the last 12-pixel cell before the right edge at 360, where the final digit of
    // a rate would stand.
    EXPECT_EQ(gametest::GlyphAt(348, 32).Style, -1) << "no frame rate before the first second";
    EXPECT_TRUE(CentredTextShown(180, 128, "STAGE CLEAR", TextStyle1));
}

// Stage index 2 and lap 1 are counted from 0, so the banner reads STAGE3 and LAP2. The loop runs
// to 201 to cross both edges: hidden at 40, shown at 41, shown at 199, hidden at 200.
TEST_F(Frame, StageBannerShowsOnlyFromFrame41To199OfTheStage) {
    BeginGame(PlaybackLive, -1, 2, 1);
    for (int frame = 1; frame <= 201; ++frame) {
        ASSERT_TRUE(Frames(1));
        ASSERT_EQ(StageTimeline.StageFrame, frame);
        const bool shown = frame > 40 && frame < 200;
        EXPECT_EQ(CentredTextShown(180, 128, "< STAGE3 >", TextStyle1), shown) << frame;
        EXPECT_EQ(CentredTextShown(180, 144, "LAP2", TextStyle1), shown) << frame;
    }
}

TEST_F(Frame, ReplayAndDemoBlinkTheirLabelTwentyFramesOutOfForty) {
    for (int32_t mode : {PlaybackReplay, PlaybackDemo}) {
        // Each mode starts from a fresh state; without this the demo would inherit the stage and
        // effects the replay left behind.
        SetUp();
        GameHooks.PauseLoop = [] {}; // the empty stream's end pauses the replay: left at once
        BeginGame(mode, mode == PlaybackDemo ? 0 : -1);
        ScreenEffects.FadeActive = False16; // the opening curtain would cover the label
        const std::string label = mode == PlaybackDemo ? "DEMO" : "REPLAY";
        int shown = 0;
        for (int frame = 1; frame <= 80; ++frame) {
            ASSERT_TRUE(Frames(1));
            const bool visible = CentredTextShown(180, 176, label, TextStyle1);
            EXPECT_EQ(visible, frame % 40 < 20) << label << " " << frame;
            shown += visible;
            // The demo shows nothing else; a replay shows the whole HUD.
            EXPECT_EQ(TextAt(97, 0, 5, TextStyle1) == "SCORE", mode == PlaybackReplay) << frame;
            EXPECT_EQ(TextAt(1, 32, 2, GlyphSet10) == "PQ", mode == PlaybackReplay) << frame;
            // From frame 41 to 80 the stage banner is due, so a replay must show it and the demo
            // must not.
            if (frame > 40) {
                EXPECT_EQ(CentredTextShown(180, 128, "< STAGE1 >", TextStyle1), mode == PlaybackReplay)
                    << frame;
            }
        }
        // The label is seen in frames 1 to 19, 40 to 59 and 80, which makes 19 + 20 + 1 = 40.
        EXPECT_EQ(shown, 40) << label;
    }
}

TEST_F(Frame, ObjectsAreDrawnInLayerOrderEachListCoveringTheOnesBefore) {
    // Every record is an 8 x 8 cell at (100, 100); record k is cut from sheet column 16 k, so the
    // pixel at (103, 103) names the record on top.
    Display.SpriteSheets[0] = rendertest::CoordinateSheet(176, 8);
    // Generic because the pools hold different record types. The returned pointer lasts only until
    // its pool grows.
    const auto place = [](auto& r, int k) {
        r.SheetIndex = 0;
        r.FramesPerRow = 1;
        r.Width = r.Height = 8;
        r.SrcX = 16 * k;
        r.X = r.Y = 100;
        return &r;
    };
    // The blast, debris and flash records need a blink phase other than 0 to be drawn. Each of
    // these pools gets a single record, so the pointers kept below stay valid.
    const auto blinking = [&place](std::vector<CharacterRecord>& pool, int k) {
        CharacterRecord* r = place(pool.emplace_back(), k);
        r->Blink = 1;
        return r;
    };
    // The enemies' pool order is not their layer order.
    for (int layer : {2, 0, 1}) place(Pools.EnemyShipList.emplace_back(), layer)->Layer = layer;
    CharacterRecord* blast = blinking(Pools.BlastList, 3);
    place(Pools.ItemList.emplace_back(), 4);
    CharacterRecord* debris = blinking(Pools.DebrisList, 5);
    place(Pools.MyWeaponList.emplace_back(), 6);
    place(Pools.MyShipList.emplace_back(), 7);
    place(Pools.EnemyBulletList.emplace_back(), 8);
    CharacterRecord* flash = blinking(Pools.FlashList, 9);

    // Enemies are removed by their layer, not by position, since the pool holds them in the order
    // 2, 0, 1.
    const auto eraseLayer = [](int layer) {
        std::erase_if(Pools.EnemyShipList, [layer](const ShipRecord& e) { return e.Layer == layer; });
    };
    // clang-format off
    struct Uncover { int Top; std::function<void()> Remove; };
    // Top is the record expected before Remove runs, so each removal uncovers the Top of the next
    // step. The last step expects an empty pixel.
    const Uncover steps[] = {
        {10, [] { Player.PlayerInvincible = True16; }}, // the player marker, from the font sheet
        { 9, [flash] { flash->Blink = 0; }},            // a blink phase of 0 is not drawn
        { 8, [] { Pools.EnemyBulletList.clear(); }},
        { 7, [] { Player.PlayerHidden = True16; }},
        { 6, [] { Pools.MyWeaponList.clear(); }},
        { 5, [debris] { debris->Blink = 0; }},
        { 4, [] { Pools.ItemList.clear(); }},
        { 3, [blast] { blast->Blink = 0; }},
        { 2, [&eraseLayer] { eraseLayer(2); }},
        { 1, [&eraseLayer] { eraseLayer(1); }},
        { 0, [&eraseLayer] { eraseLayer(0); }},
        {-1, [] {}},
    };
    // clang-format on
    for (const Uncover& step : steps) {
        platform::FillSurface(Display.BackSurface, 0);
        DrawObjects();
        const uint32_t v = platform::GetPixel(Display.BackSurface, 103, 103);
        const int sourceX = static_cast<int>(v & 0xFFFu) - 1;
        // The test pixel lies 3 columns into each cell, so record 9 gives column 16 * 9 + 3 = 147,
        // and 147 / 16 = 9. The marker comes from column 252 or beyond on the font sheet and must
        // be told apart before the division, which would give 15.
        const int top = v == 0 ? -1 : sourceX >= 252 ? 10 : sourceX / 16;
        EXPECT_EQ(top, step.Top);
        step.Remove();
    }
}

// The ship has no sprite sheet and draws nothing itself, so the pixels around the marker stay 0
// and its size can be checked.
TEST_F(Frame, PlayerMarkerAlternatesWithFrameParityAtTheShipsCentreWithoutVerticalShake) {
    for (bool windowed : {true, false}) {
        UseScreenMode(windowed);
        Settings.Windowed = windowed ? 1 : 0;
        ScreenEffects.ShakeOffset = PixelOffset{3, 2};
        ShipRecord ship{};
        ship.X = 50.7f;
        ship.Y = 60.2f;
        ship.Width = 60;
        ship.Height = 56;
        Pools.MyShipList = {ship}; // centre (80.7, 88.2): the dot's corner at (78, 86)
        // Full screen adds the 140-pixel margin, (640 - 360) / 2, and the horizontal shake of 3.
        // The vertical shake of 2 is left out in both modes.
        const int left = windowed ? 78 : 78 + 140 + 3, top = 86;
        for (int16_t parity : {False16, True16}) {
            Player.FrameParity = parity;
            platform::FillSurface(Display.BackSurface, 0);
            DrawObjects();
            const int row = IsTrue(parity) ? 16 : 12;
            EXPECT_EQ(platform::GetPixel(Display.BackSurface, left, top),
                      rendertest::CoordinatePixel(252, row))
                << windowed;
            EXPECT_EQ(platform::GetPixel(Display.BackSurface, left + 3, top + 3),
                      rendertest::CoordinatePixel(255, row + 3));
            // The pixels just past the right and bottom edges are empty, so the marker is exactly
            // 4 x 4.
            EXPECT_EQ(platform::GetPixel(Display.BackSurface, left + 4, top), 0u);
            EXPECT_EQ(platform::GetPixel(Display.BackSurface, left, top + 4), 0u);
        }
    }
}

// The tile row the curtain drew at the playfield's top-left corner, -1 when none.
int CurtainRow(int left) {
    const uint32_t v = platform::GetPixel(Display.BackSurface, left, 0);
    if (v == 0) return -1;
    EXPECT_EQ(static_cast<int>(v & 0xFFFu) - 1, 192) << "the tile column";
    return (static_cast<int>(v >> 12) - 1) / 16;
}

TEST_F(Frame, CurtainClosesInThirtyFramesToRowSevenAndOpensInEight) {
    for (bool windowed : {true, false}) {
        UseScreenMode(windowed);
        Settings.Windowed = windowed ? 1 : 0;
        ScreenEffects.ShakeOffset = PixelOffset{3, 2};
        const int left = windowed ? 0 : 143;
        StartFadeClose();
        std::vector<int> rows;
        for (int frame = 0; frame < 30; ++frame) {
            platform::FillSurface(Display.BackSurface, 0);
            StepFade();
            DrawFadeCurtain();
            rows.push_back(CurtainRow(left));
            // 6 x 30 tiles cover the playfield.
            EXPECT_NE(platform::GetPixel(Display.BackSurface, left + 359, 479), 0u);
        }
        // Closing moves on one tile row every two frames: frame f, counted from 0, shows row f / 2
        // up to 7. Row 7 is reached at f = 14 and then held to the end.
        const std::vector<int> closing = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7,
                                          7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(rows, closing) << windowed;
        StartFadeOpen();
        rows.clear();
        for (int frame = 0; frame < 10; ++frame) {
            platform::FillSurface(Display.BackSurface, 0);
            StepFade();
            DrawFadeCurtain();
            rows.push_back(CurtainRow(left));
        }
        // Opening takes one frame per row, from 7 down to 0. The two extra frames check that
        // nothing is drawn afterwards.
        EXPECT_EQ(rows, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, -1, -1})) << windowed;
        EXPECT_FALSE(IsTrue(ScreenEffects.FadeActive));
    }
}

TEST_F(Frame, ShakeRunsDownFromItsCounterWithTwoDrawsPerFrameAndEndsAtZero) {
    BeginGame(PlaybackLive);
    ScreenEffects.FadeActive = False16;
    ReseedRandom(777);
    RandomGenerator g;
    // This second generator has the same seed as the game's, so it predicts each number the shake
    // takes, provided nothing else draws in between.
    SeedGenerator(g, 777);
    ScreenEffects.ShakeCounter = 5;
    // The counter is lowered before the offset is worked out, so a counter of 5 gives amplitudes
    // 4, 3, 2, 1 and 0. Even the frame at 0 takes its two numbers.
    for (int n = 4; n >= 0; --n) {
        StepGameFrameEffects();
        DrawGameFrame();
        const float nf = static_cast<float>(n);
        // X is drawn before Y, and swapping them would swap the expected values. With n = 4 a draw
        // of 0.75 gives 0.75 * 4 - 2 = 1.
        const int32_t x = static_cast<int32_t>(std::nearbyint(NextFloat(g) * nf - nf / 2));
        const int32_t y = static_cast<int32_t>(std::nearbyint(NextFloat(g) * nf - nf / 2));
        EXPECT_EQ(ScreenEffects.ShakeOffset.X, x) << n;
        EXPECT_EQ(ScreenEffects.ShakeOffset.Y, y) << n;
        EXPECT_LE(std::abs(x), (n + 1) / 2);
    }
    EXPECT_EQ(ScreenEffects.ShakeOffset.X, 0);
    EXPECT_EQ(ScreenEffects.ShakeOffset.Y, 0);
    StepGameFrameEffects();
    DrawGameFrame();
    EXPECT_EQ(Rnd(), NextFloat(g)) << "no draws once the shake is over";

    // Offsets are kept while the counter is 0, and only full screen shows them.
    Stars.StarList = {
        Star{10.5f, 20.9f, 1, 2}
    };
    for (bool windowed : {true, false}) {
        UseScreenMode(windowed);
        Settings.Windowed = windowed ? 1 : 0;
        ScreenEffects.ShakeCounter = 0;
        ScreenEffects.ShakeOffset = PixelOffset{2, 3};
        StepGameFrameEffects();
        DrawGameFrame();
        // The star's place is cut to whole pixels, (10, 20). In full screen it moves by the margin
        // and by both shake offsets, to (152, 23), unlike the player marker, which ignores the
        // vertical one.
        const int x = windowed ? 10 : 10 + 140 + 2, y = windowed ? 20 : 23;
        EXPECT_EQ(platform::GetPixel(Display.BackSurface, x, y), rendertest::CoordinatePixel(252, 6))
            << windowed;
    }
    EXPECT_EQ(ScreenEffects.ShakeOffset.X, 2);
}

TEST_F(Frame, DrawingLeavesTheGameAsItWasAndMayNotDrawRandomNumbers) {
    BeginGame(PlaybackReplay);
    ScreenEffects.ShakeCounter = 6;
    ScreenEffects.ScreenFlash = True16;
    StepGameFrameEffects();
    // The copies are taken after the effects have stepped, so any difference found below comes
    // from drawing alone.
    const ScreenEffectsState before = ScreenEffects;
    const RandomGenerator generator = Random.Game;
    DrawGameFrame();
    EXPECT_EQ(Random.Game.State, generator.State);
    EXPECT_EQ(ScreenEffects.ShakeCounter, before.ShakeCounter);
    EXPECT_EQ(ScreenEffects.ScrollY, before.ScrollY);
    EXPECT_EQ(ScreenEffects.LabelBlink, before.LabelBlink);
    EXPECT_EQ(ScreenEffects.FadeLevel, before.FadeLevel);
    EXPECT_EQ(ScreenEffects.FadeActive, before.FadeActive);
    EXPECT_EQ(ScreenEffects.ScreenFlash, before.ScreenFlash);

    // The forbidden draw is a fatal error. With this switch it arrives as an exception the test
    // can catch, and the switch must be turned off again afterwards.
    platform::SetFatalThrowsForTests(true);
    EXPECT_THROW(
        {
            const NoGameDraws drawing;
            Rnd();
        },
        platform::FatalError);
    platform::SetFatalThrowsForTests(false);
    // The guard goes out of scope as the exception leaves the block, which must bring the depth
    // back to 0, or later draws would fail too.
    EXPECT_EQ(Random.DrawingDepth, 0);
    Rnd(); // outside drawing, a draw is fine
}

TEST_F(Frame, ScrollMovesUpByItsSpeedPlusOneAndWrapsBelowZeroTo480) {
    // clang-format off
    struct Row { float Y, Speed; bool Stopped; float After; };
    // 1.5 - (1 + 1) = -0.5 wraps to exactly 480, with the remainder dropped, while a result of
    // exactly 0 stays 0. A stopped scroll does not move, but a value already below 0 still wraps.
    const Row rows[] = {{1.5f, 1, false, 480}, {100, 2, false, 97}, {100, 2, true, 100}, {-1, 0, true, 480},
                        {0, 0, false, 480}, {1, 0, false, 0}};
    // clang-format on
    for (const Row& row : rows) {
        ScreenEffects.ScrollY = row.Y;
        ScreenEffects.ScrollSpeed = row.Speed;
        ScreenEffects.ScrollStopped = Bool16(row.Stopped);
        StepBackground();
        EXPECT_EQ(ScreenEffects.ScrollY, row.After) << row.Y << " " << row.Speed;
    }
}

TEST_F(Frame, BackgroundFlashesForOnePassAndFullScreenHasBorderBars) {
    const uint32_t white = 0xFFFFFF;
    for (bool windowed : {true, false}) {
        UseScreenMode(windowed);
        Settings.Windowed = windowed ? 1 : 0;
        ScreenEffects.ShakeOffset = PixelOffset{-2, 0};
        const auto at = [](int x) {
            return platform::UnmapColour(32, platform::GetPixel(Display.BackSurface, x, 200));
        };
        ScreenEffects.ScreenFlash = True16;
        // The step takes the flash request and clears the flag, yet the drawing that follows is
        // still white. The next step ends the flash.
        StepBackground();
        DrawBackground();
        EXPECT_FALSE(IsTrue(ScreenEffects.ScreenFlash));
        if (windowed) {
            EXPECT_EQ(at(0), white);
            EXPECT_EQ(at(359), white);
        } else {
            // With a shake of -2 the playfield covers columns 138 to 497. The bars are 4 pixels
            // wide on each side, 134 to 137 and 498 to 501, so during the flash the whole span is
            // white.
            for (int x : {134, 137, 138, 497, 498, 501}) EXPECT_EQ(at(x), white) << x;
            for (int x : {133, 502}) EXPECT_EQ(at(x), 0u) << x;
        }
        StepBackground();
        DrawBackground();
        if (windowed) {
            EXPECT_EQ(at(0), 0u);
        } else {
            // After the flash the bars stay white and the playfield between them is black again.
            for (int x : {134, 137, 498, 501}) EXPECT_EQ(at(x), white) << "bar " << x;
            for (int x : {133, 138, 497, 502}) EXPECT_EQ(at(x), 0u) << x;
        }
    }
}

} // namespace
