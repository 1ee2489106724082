// Full screen from the first moment on X11 without SDL's switch, which waits a tenth of a second
// for the window manager to answer: the window asks for the full-screen state before it is mapped,
// as window managers read it then.
#pragma once

#include <SDL2/SDL.h>

namespace platform {

// For a window not shown yet: true when the request was made (an X11 window), false where the
// caller must switch with SDL.
bool AskFullScreenBeforeMapping(SDL_Window* window);

} // namespace platform
