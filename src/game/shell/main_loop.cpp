#include "game/shell/main_loop.h"

#include "game/input/devices.h"
#include "game/render/display.h"
#include "game/shell/loop_flags.h"
#include "game/shell/pacing.h"
#include "game/shell/startup.h"
#include "platform/platform.h"

namespace md {

namespace {

constexpr uint8_t KeyEscape = 1;
constexpr uint8_t KeyF12 = 88;

// Until the title screen exists: Escape ends the program, F12 requests the quit of every loop.
void HandleTitleInput() {
    platform::KeyEvent events[8];
    const int n = platform::Plat().ReadKeyEvents(events, 8);
    for (int i = 0; i < n; ++i) {
        if (!events[i].Down) continue;
        if (events[i].Code == KeyF12) {
            RequestQuitAll();
            return;
        }
        if (events[i].Code == KeyEscape) {
            LoopFlags.QuitRequested = True16;
            return;
        }
    }
}

void DrawTitle() {
    ClearDrawingSurface();
    platform::Plat().Present(Display.BackSurface);
}

} // namespace

void MainLoop() {
    FlushKeyboardBuffer();
    LoopFlags.QuitRequested = False16;
    StartPacing();
    while (!IsTrue(LoopFlags.QuitRequested)) {
        DoEvents();
        HandleTitleInput();
        if (IsTrue(LoopFlags.QuitRequested)) break;
        DrawTitle();
        PaceFrame();
    }
}

} // namespace md
