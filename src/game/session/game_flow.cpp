#include "game/session/game_flow.h"

namespace md {

GameFlowState GameFlow;

} // namespace md
