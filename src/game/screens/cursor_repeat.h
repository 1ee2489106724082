// The auto-repeat of menus that move while a direction is held: the first frame moves at once,
// then every reload-th frame; releasing the direction sets the counter to 0.
#pragma once

#include <cstdint>

namespace md {

inline constexpr int32_t CursorRepeatReload = 6;

// Counts one frame of a held direction; true when the cursor moves this frame.
inline bool CursorRepeatStep(int32_t& counter, int32_t reload = CursorRepeatReload) {
    counter -= 1;
    if (counter > 0) return false;
    counter = reload;
    return true;
}

// value + step, wrapping from one end of first..last to the other.
inline int32_t WrapCursor(int32_t value, int32_t step, int32_t first, int32_t last) {
    value += step;
    if (value < first) return last;
    if (value > last) return first;
    return value;
}

} // namespace md
