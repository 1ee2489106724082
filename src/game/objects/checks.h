// Faults of the game's own data or code: a template id outside the table, a sound that does not
// exist, a random draw while a frame is drawn. In checked builds (debug builds and every build
// with the tests) such a fault is fatal; otherwise the caller skips the value as before.
#pragma once

#include <cstdint>

namespace md {

#ifdef MD_CHECKED
inline constexpr bool CheckedBuild = true;
#else
inline constexpr bool CheckedBuild = false;
#endif

// Reports a fault of the game itself: fatal in checked builds, nothing otherwise.
void GameFault(const char* what);

// True when 0 <= id < count; otherwise reports a fault naming what the id is of.
bool IdInTable(int32_t id, int32_t count, const char* what);

} // namespace md
