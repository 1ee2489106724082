/*
 * Turns a call through an empty hook slot into a fatal error naming it.
 */
#include "game/session/hooks.h"

#include "platform/platform.h"

#include <string>

namespace md {

GameHookTable GameHooks;

void CallHook(void (*hook)(), const char* name) {
    if (hook == nullptr) platform::Fatal(std::string("no hook installed for ") + name);
    hook();
}

} // namespace md
