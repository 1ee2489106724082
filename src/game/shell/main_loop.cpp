#include "game/shell/main_loop.h"

#include "game/input/devices.h"
#include "game/render/fade.h"
#include "game/render/stars.h"
#include "game/runtime/pacing.h"
#include "game/runtime/window.h"
#include "game/screens/title_screen.h"
#include "game/session/loop_flags.h"

namespace md {

void MainLoop() {
    ResetStars();
    StartFadeOpen();
    FlushKeyboardBuffer();
    ResetTitle();
    // QuitRequested is not cleared here: a quit taken during start-up (the loading screen lets the
    // window process its messages) ends the program before the first frame.
    StartPacing();
    while (!IsTrue(LoopFlags.QuitRequested)) {
        DoEvents();
        HandleTitleInput();
        if (IsTrue(LoopFlags.QuitRequested)) break;
        StepTitle();
        DrawTitle();
        PaceFrame();
    }
}

} // namespace md
