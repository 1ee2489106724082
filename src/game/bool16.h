// The game's stored booleans: 16-bit integers, true = -1, false = 0.
#pragma once

#include <cstdint>

namespace md {

inline constexpr int16_t True16 = -1;
inline constexpr int16_t False16 = 0;

constexpr int16_t Bool16(bool b) {
    return b ? True16 : False16;
}
constexpr bool IsTrue(int16_t v) {
    return v != 0;
}

} // namespace md
