// Enemy steps that are not built yet.
#pragma once

namespace md {

void UpdateEnemyShips();

} // namespace md
