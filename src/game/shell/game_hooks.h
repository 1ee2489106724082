// The hooks through which frame steps open screens and change stages (session/hooks.h).
#pragma once

namespace md {

// Installs the game's own screen loops and stage jumps; Main calls it first.
void InstallGameHooks();

} // namespace md
