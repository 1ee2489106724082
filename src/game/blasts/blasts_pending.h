// Steps of the blasts that are not built yet, named as the blasts will name them. The owner
// replaces this file when the real ones land.
#pragma once

#include <cstdint>

namespace md {

// One piece of debris flying from (x, y) for life frames. Not built yet: creates nothing.
void CreateDebris(float x, float y, int32_t templateId, float speed, float heading, int32_t life);
// The composite explosion of kind 1..7 centred on (x, y). Not built yet: creates nothing.
void Explode(float x, float y, int32_t kind);

} // namespace md
