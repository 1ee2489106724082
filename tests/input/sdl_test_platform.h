// The real SDL platform on SDL's dummy video driver, for tests of the SDL key and joystick paths.
#pragma once

#include "platform/sdl/sdl_platform.h"

#include <cstdlib>
#include <memory>

namespace testsupport {

inline std::unique_ptr<platform::SdlPlatform> MakeDummySdlPlatform() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return std::make_unique<platform::SdlPlatform>();
}

} // namespace testsupport
