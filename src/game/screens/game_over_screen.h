// The game-over screen: the frozen game behind the closing curtain, the music fading; a key or
// button leaves it once the curtain has closed.
#pragma once

namespace md {

// Runs the screen until GameOverEnd is set; leaving it sets PlayEnd.
void GameOverLoop();

} // namespace md
