// The screen loops that the game opens from inside a frame.
#pragma once

namespace md {

// The pause screen's loop; returns when the player leaves it.
void PauseLoop();

} // namespace md
