// MOONLITE DRIFT: one copy per user and installation, on the SDL2 platform.
#include "game/shell/startup.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/single_instance.h"

int main() {
    platform::SingleInstanceLock lock(
        platform::InstallationLockName("moonlite-drift", platform::ProgramDir().lexically_normal().string()));
    if (!lock.Acquired()) return 0;
    platform::SdlPlatform sdl;
    platform::InstallPlatform(&sdl);
    md::Main();
    platform::InstallPlatform(nullptr);
    return 0;
}
