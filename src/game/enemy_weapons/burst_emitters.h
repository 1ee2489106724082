// The burst emitters, weapon patterns 1..35: each registers a burst of another pattern.
#pragma once

#include <cstdint>

namespace md {

// Registers the burst of emitter pattern (1..35) fired from (x, y).
void RegisterEmitter(int32_t pattern, float x, float y);

} // namespace md
