/*
 * Replaces the whole star state at once, list and count included.
 */
#include "game/render/render_values.h"

#include "game/render/stars.h"

namespace md {

void ResetRenderValues() {
    Stars = StarState{};
}

} // namespace md
