// How many enemy bullets are alive: the number the slowdown of the frame rate depends on.
#pragma once

#include <cstdint>

namespace md {

int32_t LiveEnemyBulletCount();

} // namespace md
