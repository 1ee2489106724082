#include "game/input/scan_codes.h"
#include "game/objects/random.h"
#include "game/persistence/save_folders.h"
#include "game/persistence/settings.h"
#include "game/render/display.h"
#include "game/runtime/display_setup.h"
#include "game/runtime/pacing.h"
#include "game/runtime/window.h"
#include "game/session/loop_flags.h"
#include "game/shell/startup.h"
#include "game_state_reset.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/single_instance.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::HeadlessPlatform;

using md::KeyF12;

// A private copy of the generated Data folder: loading an image touches its file, and other test
// programs load the same files at the same time.
const std::filesystem::path& ProgramDirCopy() {
    struct Copy {
        std::filesystem::path Dir =
            std::filesystem::temp_directory_path() / ("md_shell_" + std::to_string(::getpid()));
        Copy() {
            std::filesystem::remove_all(Dir);
            std::filesystem::create_directories(Dir);
            std::filesystem::copy(std::filesystem::path(MD_TEST_DIST_DIR) / "Data", Dir / "Data",
                                  std::filesystem::copy_options::recursive);
            std::filesystem::create_symlink(std::filesystem::path(MD_TEST_DIST_DIR) / "libwarble.so",
                                            Dir / "libwarble.so");
        }
        ~Copy() {
            std::error_code ec;
            std::filesystem::remove_all(Dir, ec);
        }
    };
    static const Copy copy;
    return copy.Dir;
}

class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        plat = HeadlessPlatform{};
        platform::InstallPlatform(&plat);
        platform::SetProgramDirForTests(ProgramDirCopy());
        // Every case starts as a first start: no settings, ranking or replays from the one before.
        std::filesystem::remove_all(ProgramDirCopy() / "Data" / "Log");
        std::filesystem::remove_all(ProgramDirCopy() / "Data" / "Replay");
        md::ForgetSaveRootForTests();
        testfix::ResetGameState();
    }
    void TearDown() override { platform::InstallPlatform(nullptr); }

    // Creates the window and runs the window set-up in the given mode.
    void OpenWindowed(int sizeIndex) {
        md::Settings.Windowed = 1;
        md::Settings.WindowSizeIndex = sizeIndex;
        plat.CreateMainWindow(360, 480);
        md::SetUpWindow();
        md::Startup.InitDone = md::True16;
    }

    HeadlessPlatform plat;
};

TEST_F(Shell, WindowSizeStepsWithClicksAndStopsAtBothEnds) {
    OpenWindowed(0);
    EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT [360x480]");
    const char* grown[] = {"MOONLITE DRIFT [420x560]", "MOONLITE DRIFT [480x640]", "MOONLITE DRIFT [540x720]",
                           "MOONLITE DRIFT [600x800]", "MOONLITE DRIFT [600x800]"};
    for (const char* caption : grown) {
        md::OnMouseDown(1);
        EXPECT_EQ(plat.Window.Caption, caption);
    }
    EXPECT_EQ(plat.Window.ClientWidth, 600);
    EXPECT_EQ(plat.Window.ClientHeight, 800);
    EXPECT_EQ(md::Settings.WindowSizeIndex, 4);
    for (int i = 0; i < 6; ++i) md::OnMouseDown(2);
    EXPECT_EQ(md::Settings.WindowSizeIndex, 0);
    EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT [360x480]");
    // Any other button re-applies the size: the window is centred again.
    plat.Window.X = plat.Window.Y = 0;
    md::OnMouseDown(3);
    EXPECT_EQ(plat.Window.X, (plat.ScreenWidth - 360 - plat.FrameWidth) / 2);
    EXPECT_EQ(md::Settings.WindowSizeIndex, 0);
}

TEST_F(Shell, SavedStepShrinksToFitTheScreen) {
    struct Row {
        int screenW, screenH, saved, opened;
    };
    // Outer sizes: client + frame (8 x 31): step 2 is 488 x 671, step 3 548 x 751.
    const Row rows[] = {
        {1920, 1080, 4, 4},
        {700,  700,  4, 2},
        {548,  751,  4, 3},
        {547,  751,  3, 2},
        {300,  300,  4, 0}
    };
    for (const Row& r : rows) {
        SetUp();
        plat.ScreenWidth = r.screenW;
        plat.ScreenHeight = r.screenH;
        OpenWindowed(r.saved);
        EXPECT_EQ(md::Settings.WindowSizeIndex, r.opened) << r.screenW << "x" << r.screenH;
        EXPECT_EQ(plat.Window.Caption, md::WindowCaption(r.opened));
    }
}

TEST_F(Shell, LeftClickKeepsTheStepWhenTheScreenCannotHoldTheNext) {
    plat.ScreenWidth = 700;
    plat.ScreenHeight = 700;
    OpenWindowed(2);
    md::OnMouseDown(1);
    EXPECT_EQ(md::Settings.WindowSizeIndex, 2);
    EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT [480x640]");
}

TEST_F(Shell, ClicksChangeNothingInFullScreenOrBeforeStartUpEnds) {
    OpenWindowed(1);
    md::Startup.InitDone = md::False16;
    md::OnMouseDown(1);
    EXPECT_EQ(md::Settings.WindowSizeIndex, 1);
    EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT [420x560]");

    SetUp();
    md::Settings.Windowed = 0;
    plat.CreateMainWindow(360, 480);
    md::SetUpWindow();
    md::Startup.InitDone = md::True16;
    md::OnMouseDown(1);
    md::OnMouseDown(2);
    EXPECT_EQ(md::Settings.WindowSizeIndex, 0);
    EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT") << "full screen carries the title too";
    EXPECT_TRUE(plat.Window.FullScreen);
    EXPECT_FALSE(plat.Window.CursorShown);
}

// A screen mode from the command line holds for the run; the saved one is what is saved again.
TEST_F(Shell, ModeForThisRunLeavesTheSavedModeAlone) {
    struct Row {
        int32_t saved, chosen, windowed;
        bool fullScreen;
        const char* caption;
    };
    const Row rows[] = {
        {0, -1, 0, true,  "MOONLITE DRIFT"          },
        {0, 1,  1, false, "MOONLITE DRIFT [360x480]"},
        {1, 0,  0, true,  "MOONLITE DRIFT"          },
        {1, -1, 1, false, "MOONLITE DRIFT [360x480]"},
    };
    for (const Row& r : rows) {
        SetUp();
        md::Settings.Windowed = r.saved;
        md::Startup.ScreenModeForThisRun = r.chosen;
        plat.CreateMainWindow(360, 480);
        md::SetUpWindow();
        EXPECT_EQ(md::Settings.Windowed, r.windowed) << r.saved << " " << r.chosen;
        EXPECT_EQ(md::Settings.WindowedNextStart, r.saved) << r.saved << " " << r.chosen;
        EXPECT_EQ(plat.Window.FullScreen, r.fullScreen) << r.saved << " " << r.chosen;
        EXPECT_EQ(plat.Window.Caption, r.caption) << r.saved << " " << r.chosen;
    }
}

// Runs the whole program on the headless platform, pressing `key` on the given frame.
void RunProgram(HeadlessPlatform& plat, uint8_t key, int frame, std::vector<std::string>& steps) {
    plat.OnPump = [key, frame](HeadlessPlatform& p, int pump) {
        if (pump == frame) p.PressKey(key);
    };
    md::Startup.StepLog = &steps;
    md::Main();
}

TEST_F(Shell, StartUpAndShutDownRunInOrder) {
    std::vector<std::string> steps;
    RunProgram(plat, KeyF12, 5, steps);
    const std::vector<std::string> expected = {
        "CreateWindow",      "LoadSettings", "SetUpWindow", "SetUpDisplay", "PrepareMenuCursor", "SetUpInput",
        "SetUpSoundEffects", "MainLoop",     "ShutDown",    "SaveSettings", "DestroyWindow"};
    EXPECT_EQ(steps, expected);
    // The platform side: the screen saver is off while the display lives and on again at exit.
    const std::vector<std::string> calls = plat.Calls;
    auto at = [&](const std::string& name) {
        return std::find(calls.begin(), calls.end(), name) - calls.begin();
    };
    EXPECT_LT(at("CreateMainWindow"), at("DisableInputMethod"));
    EXPECT_LT(at("DisableInputMethod"), at("DisableScreenSaver"));
    EXPECT_LT(at("DisableScreenSaver"), at("OpenDisplay"));
    EXPECT_LT(at("OpenDisplay"), at("ShowMouseCursor"));
    EXPECT_LT(at("ShowMouseCursor"), at("EnableScreenSaver"));
    EXPECT_LT(at("EnableScreenSaver"), at("CloseDisplay"));
    EXPECT_LT(at("CloseDisplay"), at("DestroyMainWindow"));
    EXPECT_FALSE(plat.ScreenSaverDisabled);
    EXPECT_TRUE(plat.Window.CursorShown);
    EXPECT_GE(plat.PresentCount, 5) << "frames were shown until the key ended the program";
    EXPECT_EQ(md::Settings.WindowedNextStart, md::Settings.Windowed);
}

TEST_F(Shell, FullScreenFrameShowsTheWhiteBorderBars) {
    plat.OnPump = [](HeadlessPlatform& p, int pump) {
        if (pump == 5) p.PressKey(KeyF12);
    };
    md::Main();
    const platform::Surface& f = plat.LastFrame;
    ASSERT_EQ(f.Width, 640);
    ASSERT_EQ(f.BitsPerPixel, 16);
    for (int x : {0, 135, 504, 639}) EXPECT_EQ(platform::GetPixel(f, x, 100), 0u) << x;
    for (int x : {136, 139, 500, 503}) EXPECT_EQ(platform::GetPixel(f, x, 479), 0xFFFFu) << x;
}

TEST_F(Shell, F12AndTheWindowCloseEndTheProgramThroughShutDown) {
    for (int way = 0; way < 2; ++way) {
        SetUp();
        std::vector<std::string> steps;
        plat.OnPump = [way](HeadlessPlatform& p, int pump) {
            ASSERT_LT(pump, 100) << "the program did not end";
            if (pump != 3) return;
            if (way == 0)
                p.PressKey(KeyF12);
            else
                p.RequestClose();
        };
        md::Startup.StepLog = &steps;
        md::Main();
        EXPECT_EQ(steps.back(), "DestroyWindow") << way;
        EXPECT_NE(std::find(steps.begin(), steps.end(), "SaveSettings"), steps.end()) << way;
        EXPECT_EQ(md::LoopFlags.PlayEnd, md::True16) << "every loop's end flag is set";
    }
}

// A quit request ends the program whenever it arrives: while start-up waits in the background for
// the display (the wait takes the request), at the main loop's first event step (before the first
// frame), and in the first frame of a stage started from the title (Enter twice). No game starts
// after it and no frame is drawn after it (start-up in the background still shows its loading
// screen once the display is back). Should the program play on, the window is closed again at
// every event step from 50 steps later, and the test fails.
TEST_F(Shell, AQuitRequestEndsTheProgramWhenItArrivesEarly) {
    using md::KeyEnter;
    struct Case {
        const char* Name;
        bool StartInBackground;
        bool InStage; // closed at the first event step of the stage, else at the first one of all
        int32_t GamesStarted;
        int PresentsAfter;
    };
    const Case cases[] = {
        {"during start-up in the background", true,  false, 0, 1},
        {"before the first frame",            false, false, 0, 0},
        {"in the stage's first frame",        false, true,  1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        plat.Focus = !c.StartInBackground;
        int closedAt = -1, presentsAtQuit = -1;
        bool playedOn = false;
        plat.OnPump = [&](HeadlessPlatform& p, int pump) {
            if (c.InStage && closedAt < 0 && (pump == 1 || pump == 3)) p.PressKey(KeyEnter);
            if (c.InStage && closedAt < 0 && (pump == 2 || pump == 4)) p.ReleaseKey(KeyEnter);
            if (closedAt < 0 && (c.InStage ? md::Settings.GamesStarted == 1 : pump == 0)) {
                p.RequestClose();
                closedAt = pump;
                presentsAtQuit = p.PresentCount;
            }
            if (pump >= 60) playedOn = true, p.Focus = true, p.RequestClose();
        };
        std::vector<std::string> steps;
        md::Startup.StepLog = &steps;
        md::Main();
        EXPECT_FALSE(playedOn) << "the program played on";
        EXPECT_GE(closedAt, 0);
        EXPECT_EQ(md::Settings.GamesStarted, c.GamesStarted);
        EXPECT_EQ(plat.PresentCount - presentsAtQuit, c.PresentsAfter);
        EXPECT_EQ(steps.back(), "DestroyWindow");
    }
}

TEST(SingleInstance, OneLockNamePerInstallationFolder) {
    const std::string a = platform::InstallationLockName("moonlite-drift", "/opt/games/moonlite");
    EXPECT_EQ(a, platform::InstallationLockName("moonlite-drift", "/opt/games/moonlite"));
    EXPECT_NE(a, platform::InstallationLockName("moonlite-drift", "/home/me/moonlite"));
    EXPECT_EQ(a.rfind("moonlite-drift.", 0), 0u);
    EXPECT_LT(a.size(), 100u) << "fits an abstract socket name";
}

TEST(SingleInstance, SecondLockOnTheSameNameFailsUntilTheFirstIsReleased) {
    const std::string name = "moonlite-drift-test-" + std::to_string(::getpid());
    {
        platform::SingleInstanceLock first(name);
        ASSERT_TRUE(first.Acquired());
        platform::SingleInstanceLock second(name);
        EXPECT_FALSE(second.Acquired());
        platform::SingleInstanceLock other(name + "-other");
        EXPECT_TRUE(other.Acquired());
    }
    platform::SingleInstanceLock again(name);
    EXPECT_TRUE(again.Acquired());
}

} // namespace

namespace {

TEST_F(Shell, WindowSetUpSeedsTheGeneratorWithTheNegatedClock) {
    struct Row {
        uint32_t clock;
        int32_t seed;
    };
    const Row rows[] = {
        {1000,        -1000    },
        {0,           0        },
        {0x80000000u, INT32_MIN},
        {0xFFFFFFFFu, 1        }
    };
    for (const Row& r : rows) {
        SetUp();
        md::ReseedRandom(r.seed);
        const float expected[3] = {md::Rnd(), md::Rnd(), md::Rnd()};
        plat.Clock = r.clock;
        OpenWindowed(0);
        for (float e : expected) EXPECT_EQ(md::Rnd(), e) << r.clock;
    }
}

} // namespace
