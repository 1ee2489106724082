#include "game/shell/game_driver.h"

namespace md {

// The stage flow is not built yet: the replay stage jumps do nothing.
void ReplayNextStage() {}
void ReplayPrevStage() {}

} // namespace md
