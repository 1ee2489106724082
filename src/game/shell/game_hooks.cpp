/*
 * Fills the hook table with the real screen loops and replay functions, so session code can call
 * them without including their headers. It must run before a hook is used, since CallHook treats
 * an empty one as fatal.
 */
#include "game/shell/game_hooks.h"

#include "game/flow/game_driver.h"
#include "game/flow/practice.h"
#include "game/screens/game_over_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/ranking_screen.h"
#include "game/session/hooks.h"

namespace md {

void InstallGameHooks() {
    GameHooks.PauseLoop = PauseLoop;
    GameHooks.GameOverLoop = GameOverLoop;
    GameHooks.ReplayNextStage = ReplayNextStage;
    GameHooks.ReplayPrevStage = ReplayPrevStage;
    GameHooks.NameEntryLoop = NameEntryLoop;
    GameHooks.TakeOverReplay = TakeOverReplay;
}

} // namespace md
