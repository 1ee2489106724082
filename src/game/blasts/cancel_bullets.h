// Turning every enemy bullet into an item or a small explosion.
#pragma once

#include <cstdint>

namespace md {

// For every enemy bullet (dead ones too) in pool order: an item at its centre when toItems is
// non-zero, otherwise a small explosion that keeps the bullet's speed and heading. Then the
// bullet pool is emptied.
void CancelEnemyBullets(int32_t toItems);

} // namespace md
