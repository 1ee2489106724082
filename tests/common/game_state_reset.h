// The one reset of the game's state that every test fixture uses: every layer's values back to
// their start values (md::ResetAllGameValues) and the game's own hooks installed. Loaded resources
// (templates, sheets, fonts, sound buffers, the item prototype) are left to the fixtures that load
// them; md::StartHeadlessGame sets those up as well.
#pragma once

#include "game/shell/game_hooks.h"
#include "game/shell/headless_game.h"

namespace testfix {

inline void ResetGameState() {
    md::ResetAllGameValues();
    md::InstallGameHooks();
}

} // namespace testfix
