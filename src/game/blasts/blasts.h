// Explosions, muzzle flashes and debris.
#pragma once

#include <cstdint>

namespace md {

// An explosion centred on (x, y) flying at speed along heading; one draw for its blink phase.
void CreateBlast(float x, float y, int32_t templateId, float speed, float heading, int32_t frameDelay);

} // namespace md
