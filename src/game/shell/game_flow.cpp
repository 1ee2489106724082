#include "game/shell/game_flow.h"

namespace md {

GameFlowState GameFlow;

} // namespace md
