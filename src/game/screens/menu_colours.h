// The colours of the menus' system-font lines (red in the low byte).
#pragma once

#include <cstdint>

namespace md {

inline constexpr uint32_t MenuWhite = 16777215;
inline constexpr uint32_t MenuCyan = 16776960;

} // namespace md
