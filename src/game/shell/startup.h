// Start-up and shut-down of the program.
#pragma once

namespace md {

// The whole run: start-up, the main loop, shut-down. The single-copy check comes first, in main.
void Main();

// The menu cursor is a copy of the item prototype (the spinning star).
void PrepareMenuCursor();
void ShutDown();

} // namespace md
