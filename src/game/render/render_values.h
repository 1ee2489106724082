// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The stars (the display, fonts and cursor are loaded, not reset).
void ResetRenderValues();

} // namespace md
