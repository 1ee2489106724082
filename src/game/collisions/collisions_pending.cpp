#include "game/collisions/collisions_pending.h"

namespace md {

void UpdateCollisions() {} // the collision pass is not built yet

} // namespace md
