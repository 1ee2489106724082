#include "game/enemy_weapons/enemy_weapons_pending.h"

namespace md {

EnemyWeaponState EnemyWeapons;
FireContextState FireContext;

// clang-format off
void FireEnemyWeapon(int32_t pattern, float x, float y) {} // the weapon patterns are not built yet
void UpdateEnemyBullets() {}    // enemy weapons are not built yet
void FireEnemyGuns() {}         // enemy weapons are not built yet
// clang-format on

} // namespace md
