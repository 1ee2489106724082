// Every value this layer keeps between frames back to its start value.
#pragma once

namespace md {

// The player's weapons and bomb, the enemies' spawn arguments, the enemy weapons and their firing context.
void ResetActorValues();

} // namespace md
