// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The collision pass's counter and its test aid.
void ResetCollisionValues();

} // namespace md
