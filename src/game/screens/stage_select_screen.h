// Stage select: the whole game or one stage, then a live game; EXIT or cancel back to the title.
#pragma once

#include <cstdint>

namespace md {

// StartStage is the cursor: -1 ALL, 0..4 a stage, 5 EXIT.
inline constexpr int32_t StageSelectAll = -1;
inline constexpr int32_t StageSelectExit = 5;

// Runs the screen until StageSelectEnd is set; a chosen game runs to its end inside it.
void StageSelectLoop();

} // namespace md
