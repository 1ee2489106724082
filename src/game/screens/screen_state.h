// The state of the menu screens that lives across frames: cursors, the title's animation and
// idle count, the shared cursor repeat.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

enum : int32_t { TitleStart = 0, TitleReplay = 1, TitleOption = 2, TitleEnd = 3 };

struct ScreenState {
    int32_t TitleCursor = TitleStart;
    int32_t CursorRepeat = 0; // title, stage select and option screen
    float TitleAngle = 0;     // degrees, the cursor ring's turn
    int32_t LogoShade = 0;    // grey level of the logo, 191..255 once running
    int16_t LogoShadeRising = False16;
    int32_t IdleFrames = 0;

    int32_t PauseCursor = 0;        // 0 CONTINUE, 1 RETIRE or EXIT
    int16_t PauseMainMenu = True16; // false while the retire confirmation is shown
    int32_t ConfirmCursor = 1;      // 0 YES, 1 NO

    int32_t OptionCursor = 7;
};

extern ScreenState Screens;

} // namespace md
