#include "game/enemies/enemies_pending.h"

namespace md {

void UpdateEnemyShips() {} // enemies are not built yet

} // namespace md
