#include "game/shell/main_loop.h"

#include "game/flow/game_driver.h"
#include "game/input/devices.h"
#include "game/render/display.h"
#include "game/render/fade.h"
#include "game/render/stars.h"
#include "game/runtime/pacing.h"
#include "game/runtime/present.h"
#include "game/runtime/window.h"
#include "game/session/game_flow.h"
#include "game/session/loop_flags.h"

namespace md {

namespace {

// Until the title screen and the stage select exist, the title starts a full live game at once,
// and another when that one ends; F12 or closing the window ends the program.
void HandleTitleInput() {
    GameFlow.StartStage = -1;
    StartLiveGame();
}

void DrawTitle() {
    ClearDrawingSurface();
    PresentFrame();
}

} // namespace

void MainLoop() {
    ResetStars();
    StartFadeOpen();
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
