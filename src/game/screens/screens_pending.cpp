#include "game/screens/screens_pending.h"

#include "game/session/loop_flags.h"

namespace md {

// The pause screen is not built yet: opening it returns at once.
void PauseLoop() {}
// The game-over screen is not built yet: the game just ends.
void GameOverLoop() {
    LoopFlags.PlayEnd = True16;
}

} // namespace md
