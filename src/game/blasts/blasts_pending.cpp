#include "game/blasts/blasts_pending.h"

namespace md {

// clang-format off
void CreateDebris(float x, float y, int32_t templateId, float speed, float heading, int32_t life) {} // not built yet
void Explode(float x, float y, int32_t kind) {} // the composite explosions are not built yet
// clang-format on

} // namespace md
