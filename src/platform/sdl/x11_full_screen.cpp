/*
 * Appends the full-screen atom to the window's _NET_WM_STATE property through Xlib, and answers
 * false for a null window, another video driver or a build without X11.
 */
#include "platform/sdl/x11_full_screen.h"

#if defined(MD_HAVE_X11)
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

bool AskFullScreenBeforeMapping(SDL_Window* window) {
#if defined(MD_HAVE_X11)
    SDL_SysWMinfo info;
    // SDL checks this version field, so it must be filled before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display, info.info.x11.window, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&fullScreen), 1);
    return true;
#else
    (void)window;
    return false;
#endif
}

} // namespace platform
