/*
 * Sets up the window once at start and then handles its clicks and close requests. SetUpWindow
 * settles the screen mode and fills the table of outer sizes in Startup; OnMouseDown later checks
 * that table before growing the window. Each change of step goes through ApplyWindowSize, which
 * sets size, caption and position together. DoEvents is the way in for events while the game runs.
 */
#include "game/runtime/window.h"

#include "game/objects/random.h"
#include "game/render/display.h"
#include "game/render/gdi_text.h"
#include "game/render/stars.h"
#include "game/session/loop_flags.h"
#include "game/session/pacing_state.h"
#include "game/session/settings_state.h"
#include "platform/platform.h"

namespace md {

StartupState Startup;

namespace {

constexpr int ClientWidth = 360;
constexpr int ClientHeight = 480;

platform::Platform& P() {
    return platform::Plat();
}

} // namespace

// Each step adds 60 x 80 to the client area, keeping it at 3:4; step 2 reads "[480x640]".
std::string WindowCaption(int sizeIndex) {
    return std::string(GameTitle) + " [" + std::to_string(ClientWidth + 60 * sizeIndex) + "x" +
           std::to_string(ClientHeight + 80 * sizeIndex) + "]";
}

void SetUpWindow() {
    Settings.WindowedNextStart = Settings.Windowed;
    // A mode chosen on the command line holds for this run; the saved one is saved again.
    if (Startup.ScreenModeForThisRun >= 0) Settings.Windowed = Startup.ScreenModeForThisRun;
    P().DisableInputMethod();
    P().SetTopmost(true);
    // The window shows in its normal state before its outer size is read, so that the size
    // includes the frame the window manager gives it.
    if (Settings.Windowed != 0) P().SetNormalState();
    int outerW = 0, outerH = 0;
    P().GetOuterSize(outerW, outerH);
    for (int k = 0; k < 5; ++k) {
        // The frame around the client area is taken as equal at every step, so the outer size
        // grows by the same 60 x 80.
        Startup.WindowOuterWidths[k] = outerW + 60 * k;
        Startup.WindowOuterHeights[k] = outerH + 80 * k;
    }
    if (Settings.Windowed != 0) {
        P().ShowMouseCursor(true);
        int screenW = 0, screenH = 0;
        P().GetScreenSize(screenW, screenH);
        // The index comes from the settings and is brought into 0..4 before it is used on the
        // five-entry tables.
        if (Settings.WindowSizeIndex < 0) Settings.WindowSizeIndex = 0;
        if (Settings.WindowSizeIndex > 4) Settings.WindowSizeIndex = 4;
        // Steps down until the whole window fits the screen; step 0 is kept even if it does not
        // fit.
        while ((screenW < Startup.WindowOuterWidths[Settings.WindowSizeIndex] ||
                screenH < Startup.WindowOuterHeights[Settings.WindowSizeIndex]) &&
               Settings.WindowSizeIndex > 0)
            Settings.WindowSizeIndex -= 1;
        ApplyWindowSize();
    } else {
        P().SetFullScreenState();
        P().ShowMouseCursor(false);
        P().SetCaption(GameTitle); // what the task bar and the window list show
    }
    Display.PlayfieldRect = platform::Rect{0, 0, 360, 480};
    P().DisableScreenSaver();
    Pacing.SlowdownEnabled = True16;
    Stars.StarCount = 100;
    ReseedRandom(NegatedSeed(static_cast<int32_t>(P().NowMs())));
    CreateGameFonts();
}

void ApplyWindowSize() {
    if (Settings.Windowed == 0) return;
    const int k = Settings.WindowSizeIndex;
    P().SetClientSize(ClientWidth + 60 * k, ClientHeight + 80 * k);
    P().SetCaption(WindowCaption(k));
    P().CentreWindow();
}

void OnMouseDown(int button) {
    if (Settings.Windowed != 1 || !IsTrue(Startup.InitDone)) return;
    if (button == 1) {
        int screenW = 0, screenH = 0;
        P().GetScreenSize(screenW, screenH);
        const int next = Settings.WindowSizeIndex + 1;
        // The test for step 4 comes first, so next = 5 never reaches the tables.
        if (Settings.WindowSizeIndex < 4 && screenW >= Startup.WindowOuterWidths[next] &&
            screenH >= Startup.WindowOuterHeights[next])
            Settings.WindowSizeIndex = next;
    } else if (button == 2) {
        if (Settings.WindowSizeIndex > 0) Settings.WindowSizeIndex -= 1;
    }
    // This runs even when the step did not change, so such a click still centres the window again.
    ApplyWindowSize();
}

void DoEvents() {
    P().PumpEvents();
    for (int button : P().TakeMouseDowns()) OnMouseDown(button);
    if (P().TakeCloseRequest()) RequestQuitAll();
}

} // namespace md
