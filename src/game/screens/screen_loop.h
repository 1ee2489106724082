// The frame loop every screen but the title runs: messages, the screen's update (if it has one),
// its picture, its input, the frame's pacing, until its end flag is set.
#pragma once

#include "game/runtime/pacing.h"
#include "game/runtime/window.h"

#include <cstdint>

namespace md {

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
