// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The pools, the pattern list and the random generator (the templates are loaded, not reset).
void ResetObjectValues();

} // namespace md
