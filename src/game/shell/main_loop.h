// The outermost loop, which is also the title screen's loop.
#pragma once

namespace md {

// Runs frames until a quit is requested.
void MainLoop();

} // namespace md
