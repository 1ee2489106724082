#include "game/player/player_state.h"

namespace md {

PlayerState Player;

} // namespace md
