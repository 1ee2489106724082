// The two float-to-integer conversions of the game's formulas.
#pragma once

#include <cmath>
#include <cstdint>

namespace md {

// The nearest integer, halves to the even neighbour (the default rounding mode).
inline int32_t RoundEven(float x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

// The greatest integer not above x.
inline int32_t IntFloor(float x) {
    return static_cast<int32_t>(std::floor(x));
}

} // namespace md
