// Frame pacing shared by every screen loop: 40 frames per second, slowing to 30 as enemy
// bullets pile up, and the frame-rate measurement shown by the HUD.
#pragma once

#include "game/session/pacing_state.h"

#include <cstdint>

namespace md {

// Frames per second aimed at with n live enemy bullets and slowdown on: 40 down to 30.
int32_t SlowdownTargetFps(int32_t liveEnemyBullets);

// Ends the frame: measures, picks the target rate and waits for the frame's deadline.
void PaceFrame();
// The same with the bullet count given (PaceFrame passes the live enemy bullets).
void PaceFrameWith(int32_t liveEnemyBullets);

// Starts the shared rhythm (the main loop calls it once).
void StartPacing();

} // namespace md
