// The in-game display: score, counters, frame rate and bullet count, the stage banner and the
// blinking DEMO or REPLAY label.
#pragma once

namespace md {

void DrawHud();

} // namespace md
