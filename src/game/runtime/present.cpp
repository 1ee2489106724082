#include "game/runtime/present.h"

#include "game/input/devices.h"
#include "game/render/display.h"
#include "game/render/text.h"
#include "game/runtime/display_setup.h"
#include "game/runtime/window.h"
#include "game/session/loop_flags.h"
#include "game/session/settings_state.h"
#include "platform/platform.h"

namespace md {

namespace {

// Between two looks at the window while the game waits in the background.
constexpr uint32_t InactiveWaitMs = 25;

// Set while a lost full-screen display is rebuilt: the loading screen shown by the rebuild is
// presented plainly instead of starting another rebuild.
bool Rebuilding = false;

platform::Platform& P() {
    return platform::Plat();
}

bool Waiting() {
    return !P().HasFocus() && !IsTrue(LoopFlags.QuitRequested);
}

void Pause() {
    P().WaitUntil(P().NowMs() + InactiveWaitMs);
}

// An edge off the screen is brought back: the left and top edges first, then the right and bottom
// edges when the screen can hold the whole window.
int OnScreen(int edge, int size, int screen) {
    if (edge < 0) return 0;
    if (edge + size > screen && screen >= size) return screen - size;
    return edge;
}

void KeepWindowOnScreen() {
    int left = 0, top = 0, width = 0, height = 0, screenW = 0, screenH = 0;
    P().GetWindowPosition(left, top);
    P().GetOuterSize(width, height);
    P().GetScreenSize(screenW, screenH);
    const int newLeft = OnScreen(left, width, screenW), newTop = OnScreen(top, height, screenH);
    if (newLeft != left || newTop != top) P().MoveWindow(newLeft, newTop);
}

void PresentWindowed() {
    while (Waiting()) {
        DoEvents();
        FlushKeyboardBuffer();
        DrawText(180, 176, "Not Active", TextStyle1, AlignCentre);
        P().Present(Display.BackSurface, TakeLitColumns());
        Pause();
    }
    KeepWindowOnScreen();
    P().Present(Display.BackSurface, TakeLitColumns());
}

void RebuildFullScreen() {
    Rebuilding = true;
    ReleaseDisplay();
    P().Minimise();
    P().SetCaption("QEL FullScreen");
    while (Waiting()) {
        DoEvents();
        Pause();
    }
    P().SetCaption(GameTitle);
    P().SetFullScreenState();
    SetUpDisplay();
    P().DisableScreenSaver();
    FlushKeyboardBuffer();
    Rebuilding = false;
}

} // namespace

void PresentFrame() {
    if (Settings.Windowed != 0) {
        PresentWindowed();
        return;
    }
    if (Rebuilding || P().HasFocus()) {
        P().Present(Display.BackSurface, TakeLitColumns());
        return;
    }
    RebuildFullScreen();
}

void ShowLoadingScreen() {
    ClearDrawingSurface();
    DrawText(360, 464, "NOW LOADING...", TextStyle0, AlignRight);
    PresentFrame();
}

} // namespace md
