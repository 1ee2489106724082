#include "game/shell/enemy_bullet_count.h"

namespace md {

// Enemy bullets arrive with the enemy weapons; until then no frame is slowed down.
int32_t LiveEnemyBulletCount() {
    return 0;
}

} // namespace md
