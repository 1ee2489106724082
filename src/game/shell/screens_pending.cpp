#include "game/shell/screens.h"

namespace md {

// The pause screen is not built yet: opening it returns at once.
void PauseLoop() {}

} // namespace md
