// The screen loops that the game opens from inside a frame, not built yet. The game reaches them
// through the hooks (session/hooks.h) that the shell installs.
#pragma once

namespace md {

// The pause screen's loop; returns when the player leaves it.
void PauseLoop();
// The game-over screen; returns with PlayEnd set.
void GameOverLoop();

} // namespace md
