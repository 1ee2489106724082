// The composite explosions: clouds, rings and debris, dropped items, a sound and a screen shake.
#pragma once

#include <cstdint>

namespace md {

// Explosion kinds: 1 large, 2 medium, 3 ring burst, 4 small ring, 5 boss, 6 player ship, 7 option.
// Any other kind does nothing.
void Explode(float x, float y, int32_t kind);

} // namespace md
