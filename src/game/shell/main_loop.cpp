#include "game/shell/main_loop.h"

#include "game/input/devices.h"
#include "game/render/display.h"
#include "game/render/fade.h"
#include "game/render/present.h"
#include "game/render/stars.h"
#include "game/shell/game_driver.h"
#include "game/shell/game_flow.h"
#include "game/shell/loop_flags.h"
#include "game/shell/pacing.h"
#include "game/shell/startup.h"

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
