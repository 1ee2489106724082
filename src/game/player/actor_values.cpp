/*
 * Assigns a newly constructed state object to five globals, so their fields return to the defaults
 * their structs give them.
 */
#include "game/player/actor_values.h"

#include "game/enemies/enemies.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/player/bomb.h"
#include "game/player/player_guns.h"

namespace md {

void ResetActorValues() {
    PlayerWeapons = PlayerWeaponState{};
    Bomb = BombState{};
    Enemies = EnemyState{};
    EnemyWeapons = EnemyWeaponState{};
    FireContext = FireContextState{};
}

} // namespace md
