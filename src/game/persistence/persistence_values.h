// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The ranking, the replay files' state and the interrupt aid of the folder steps.
void ResetPersistenceValues();

} // namespace md
