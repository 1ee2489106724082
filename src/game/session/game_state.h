// The shared state of a game, all in one place, and its reset.
#pragma once

#include "game/session/boss_state.h"
#include "game/session/game_driver_state.h"
#include "game/session/game_flow.h"
#include "game/session/input_state.h"
#include "game/session/loop_flags.h"
#include "game/session/pacing_state.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"
#include "game/session/settings_state.h"
#include "game/session/simulator.h"
#include "game/session/stage_timeline_state.h"

namespace md {

// Every value of the session back to its start value (the hooks stay as installed).
void ResetSessionValues();

} // namespace md
