// The frame loop every screen but the title runs: messages, the screen's update (if it has one),
// its picture, its input, the frame's pacing, until its end flag is set.
#pragma once

#include "game/render/stars.h"
#include "game/runtime/pacing.h"
#include "game/runtime/window.h"
#include "game/session/screen_effects.h"

#include <cstdint>

namespace md {

// The menus' background for the picture about to be drawn: the stars move, the scroll and the
// curtain take their step.
inline void StepMenuBackground() {
    UpdateStars();
    StepBackground();
    StepFade();
}

inline void RunScreenLoop(void (*update)(), void (*draw)(), void (*input)(), const int16_t& endFlag) {
    do {
        DoEvents();
        if (update) update();
        draw();
        input();
        PaceFrame();
    } while (endFlag == 0);
}

} // namespace md
