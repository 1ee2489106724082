// The title screen: the four-item menu over the turning cursor ring and the shaded logo; 400
// frames without a move or a choice start the attract-mode demo. Its loop is the main loop.
#pragma once

#include <cstdint>

namespace md {

inline constexpr int32_t TitleIdleFramesToDemo = 400;

// The title cursor on START, the idle count and the repeat from zero: the main loop's start.
void ResetTitle();
// One frame of the title's input; a choice runs its whole sub-screen before this returns.
void HandleTitleInput();
// The title's animation for the frame about to be drawn: stars, the ring's turn, the logo shade,
// the background and the curtain.
void StepTitle();
// Draws and presents the title picture.
void DrawTitle();

} // namespace md
