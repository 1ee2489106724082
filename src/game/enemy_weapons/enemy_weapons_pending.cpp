#include "game/enemy_weapons/enemy_weapons_pending.h"

namespace md {

FireContextState FireContext;

void FireEnemyWeapon(int32_t pattern, float x, float y) {} // the weapon patterns are not built yet

} // namespace md
