#include "game/session/player_state.h"

namespace md {

PlayerState Player;

} // namespace md
