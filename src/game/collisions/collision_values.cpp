/*
 * Assigns a default CollisionState, so its member initialisers define the start values.
 */
#include "game/collisions/collision_values.h"

#include "game/collisions/collisions.h"

namespace md {

void ResetCollisionValues() {
    Collisions = CollisionState{};
}

} // namespace md
