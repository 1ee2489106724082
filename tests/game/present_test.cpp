// Presenting a frame: the windowed wait while the window is not active, and the full-screen
// rebuild after the game went to the background.
#include "game_fixture.h"

#include "game/input/scan_codes.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/hud.h"
#include "game/render/text.h"
#include "game/runtime/present.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace md;
using gametest::GameTest;

class Present : public GameTest {
  protected:
    static inline std::filesystem::path data;
    static void SetUpTestSuite() { data = gametest::CopyOfDistData(); }
    static void TearDownTestSuite() { std::filesystem::remove_all(data); }
    void SetUp() override {
        GameTest::SetUp();
        platform::SetProgramDirForTests(data);
        plat.CaptureFrames = true;
    }
    void TearDown() override {
        platform::SetProgramDirForTests({});
        GameTest::TearDown();
    }
};

TEST_F(Present, WindowedWaitsShowingNotActiveUntilTheWindowIsActiveAgain) {
    plat.Focus = false;
    std::vector<bool> labelShown;
    plat.OnPump = [&labelShown](platform::HeadlessPlatform& p, int n) {
        if (n > 0) labelShown.push_back(gametest::CentredTextShown(180, 176, "Not Active", TextStyle1));
        if (n == 0) p.PressKey(md::KeyEscape);
        if (n == 3) p.Focus = true;
    };
    const uint32_t before = plat.Clock;
    PresentFrame();
    EXPECT_EQ(plat.PumpCount, 4);
    EXPECT_EQ(labelShown, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(plat.PresentCount, 5) << "four waiting pictures and the frame";
    EXPECT_GT(plat.Clock, before) << "the wait takes time without spinning";
    platform::KeyEvent e;
    EXPECT_EQ(plat.ReadKeyEvents(&e, 1), 0) << "keys pressed meanwhile are discarded";

    // A close request while waiting ends the wait.
    plat.Focus = false;
    plat.OnPump = [](platform::HeadlessPlatform& p, int) { p.RequestClose(); };
    PresentFrame();
    EXPECT_TRUE(IsTrue(LoopFlags.QuitRequested));
}

TEST_F(Present, WindowedFrameBringsTheWindowBackOntoTheScreen) {
    // The outer frame is 368 x 511 (client 360 x 480 and the frame); the screen 1000 x 700.
    struct Row {
        int x, y, screenW, screenH, expectedX, expectedY;
    };
    const Row rows[] = {
        {100, 50,  1000, 700, 100, 50 }, // on the screen: left alone
        {-30, -5,  1000, 700, 0,   0  }, // off the left and the top
        {700, 300, 1000, 700, 632, 189}, // off the right and the bottom
        {-30, 300, 300,  400, 0,   300}, // a screen too small for the window: only negative edges move
        {700, 300, 300,  400, 700, 300},
    };
    plat.CreateMainWindow(360, 480);
    plat.SetNormalState(); // a shown window has its frame
    for (const Row& r : rows) {
        plat.Window.ClientWidth = 360;
        plat.Window.ClientHeight = 480;
        plat.Window.X = r.x;
        plat.Window.Y = r.y;
        plat.ScreenWidth = r.screenW;
        plat.ScreenHeight = r.screenH;
        PresentFrame();
        EXPECT_EQ(plat.Window.X, r.expectedX) << r.x << "," << r.y;
        EXPECT_EQ(plat.Window.Y, r.expectedY) << r.x << "," << r.y;
    }
}

TEST_F(Present, FullScreenReleasesTheDisplayInTheBackgroundAndRebuildsItOnReturn) {
    Settings.Windowed = 0;
    plat.OpenDisplay(platform::DisplayMode::FullScreen);
    plat.SetFullScreenState();
    plat.Focus = false;
    std::vector<std::string> captions;
    bool minimised = false, displayOpen = true;
    plat.OnPump = [&](platform::HeadlessPlatform& p, int n) {
        captions.push_back(p.Window.Caption);
        minimised = p.Window.Minimised;
        displayOpen = p.DisplayOpen();
        if (n == 2) p.Focus = true;
    };
    plat.Calls.clear();
    const uint32_t marker = 0x00ABCDEF;
    platform::FillSurface(Display.BackSurface, marker);
    PresentFrame();
    EXPECT_TRUE(plat.PresentCount == 0 || platform::GetPixel(plat.LastFrame, 320, 240) != marker)
        << "the frame in progress is not shown";
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "QEL FullScreen");
    EXPECT_TRUE(minimised);
    EXPECT_FALSE(displayOpen);
    EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT");
    EXPECT_TRUE(plat.Window.FullScreen);
    EXPECT_FALSE(plat.Window.Minimised);
    EXPECT_TRUE(plat.DisplayOpen());
    EXPECT_TRUE(plat.ScreenSaverDisabled) << "the rebuilt display keeps the screen saver off";
    const std::vector<std::string>& calls = plat.Calls;
    const auto at = [&calls](const char* name) {
        return std::find(calls.begin(), calls.end(), name) - calls.begin();
    };
    EXPECT_LT(at("CloseDisplay"), at("OpenDisplay"));
    EXPECT_LT(at("OpenDisplay"), static_cast<long>(calls.size()));
    // Everything is loaded again: a 640 x 480 back buffer at 16 bits, the font and the sheets.
    EXPECT_EQ(Display.BackSurface.Width, 640);
    EXPECT_EQ(Display.BackSurface.BitsPerPixel, 16);
    EXPECT_EQ(Display.FontSurface.Width, 256);
    EXPECT_FALSE(Display.SpriteSheets[0].Empty());

    plat.OnPump = nullptr;
    const int presents = plat.PresentCount;
    PresentFrame();
    EXPECT_EQ(plat.PresentCount, presents + 1) << "with focus the frame is simply shown";
}

TEST_F(Present, LoadingScreenIsTheClearedSurfaceWithItsLineAtTheBottomRight) {
    for (bool windowed : {true, false}) {
        UseScreenMode(windowed);
        Settings.Windowed = windowed ? 1 : 0;
        ScreenEffects.ShakeOffset = PixelOffset{3, 2}; // the loading screen never shakes
        platform::FillSurface(Display.BackSurface, 0x123456);
        const int presents = plat.PresentCount;
        ShowLoadingScreen();
        EXPECT_EQ(plat.PresentCount, presents + 1) << windowed;
        EXPECT_EQ(gametest::TextAt(360 - 14 * 12, 464, 14, TextStyle0), "NOW LOADING...") << windowed;
        EXPECT_EQ(platform::GetPixel(plat.LastFrame, 10, 10), 0u) << windowed;
        if (windowed) continue;
        // Full screen: the white bars at columns 136..139 and 500..503, black between and beside.
        for (int x : {135, 136, 139, 140, 499, 500, 503, 504}) {
            const bool bar = (x >= 136 && x <= 139) || (x >= 500 && x <= 503);
            EXPECT_EQ(platform::UnmapColour(32, platform::GetPixel(Display.BackSurface, x, 300)),
                      bar ? 0xFFFFFFu : 0u)
                << x;
        }
    }
}

// Full screen presents only the columns a frame can light. Sprites at both edges of the
// playfield, the player marker at its left edge, the HUD and the curtain, under the strongest
// shake either way and with none, and texts in both margins: the picture shown (black outside
// the band) is the whole frame, so nothing is cut off; and the band stays narrow without margin
// texts (the playfield, its bars and the shake: 368 columns plus the shake).
TEST_F(Present, FullScreenBandHoldsEverythingTheFrameDrew) {
    UseScreenMode(false);
    platform::Surface sheet = platform::CreateSurface(32, 32, 32);
    platform::FillSurface(sheet, 0x00FFFFFF);
    Display.SpriteSheets[12] = sheet;
    CharacterRecord edge{};
    edge.SheetIndex = 12;
    edge.Width = edge.Height = 32;
    edge.FramesPerRow = 1;
    for (float x : {-20.0f, 340.0f}) {
        edge.X = x;
        Pools.EnemyBulletList.push_back(edge);
    }
    ShipRecord ship{};
    ship.X = -30; // its centre (and the player marker) at the playfield's left edge
    ship.Width = ship.Height = 60;
    ship.Y = 200;
    Pools.MyShipList = {ship};
    StartFadeClose();
    plat.CreateMainWindow(360, 480);
    plat.SetFullScreenState();
    for (bool margins : {false, true})
        for (int32_t shake : {-34, 0, 34}) {
            ScreenEffects.ShakeOffset = PixelOffset{shake, 0};
            DrawBackground();
            DrawObjects();
            DrawHud();
            StepFade();
            DrawFadeCurtain();
            if (margins) {
                DrawText(-140, 100, "LEFT", TextStyle0, AlignLeft);
                DrawText(500, 100, "RIGHT", TextStyle0, AlignRight);
            }
            PresentFrame();
            const std::string where = std::to_string(shake) + (margins ? " with margin texts" : "");
            const platform::Surface& frame = Display.BackSurface;
            ASSERT_EQ(plat.LastFrame.Pixels32, frame.Pixels32) << "something was cut off, shake " << where;
            const int width = plat.LastLit.Right - plat.LastLit.Left;
            if (margins)
                EXPECT_EQ(width, 640) << where;
            else
                EXPECT_EQ(width, 368 + std::abs(shake)) << where;
            EXPECT_NE(platform::GetPixel(frame, 136 + shake, 300), 0u) << "the left bar is drawn, " << where;
        }
}

} // namespace
