// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The start-up state: window sizes, the screen mode of the run, the step log.
void ResetRuntimeValues();

} // namespace md
