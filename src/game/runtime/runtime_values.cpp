/*
 * Assigning a fresh StartupState also detaches StepLog and clears InitDone.
 */
#include "game/runtime/runtime_values.h"

#include "game/runtime/window.h"

namespace md {

void ResetRuntimeValues() {
    Startup = StartupState{};
}

} // namespace md
