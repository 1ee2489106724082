// The wave spawners' rules: where each kind puts its next enemies and which spawn arguments it
// sets first.
#pragma once

#include <cstdint>

namespace md {

// One firing of a spawner of this kind (the enemy type); fired counts the earlier firings; a and
// b are the spawner's parameters A and B.
void RunSpawnerRule(int32_t kind, int32_t variant, int32_t fired, float a, float b);

} // namespace md
