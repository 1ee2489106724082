// MOONLITE DRIFT: one copy per user and installation, on the SDL2 platform.
#include "game/runtime/window.h"
#include "game/shell/command_line.h"
#include "game/shell/startup.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/single_instance.h"

#include <cstdio>

int main(int argc, char** argv) {
    platform::CatchQuitSignals();
    const md::CommandLine command =
        md::ReadCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
    std::fputs(command.Out.c_str(), stdout);
    std::fputs(command.Err.c_str(), stderr);
    if (!command.Run) return command.ExitStatus;
    platform::SingleInstanceLock lock(
        platform::InstallationLockName("moonlite-drift", platform::ProgramDir().lexically_normal().string()));
    if (!lock.Acquired()) {
        // Nothing opens and nothing is touched; the line says why.
        std::fputs("moonlite-drift: already running\n", stderr);
        return 0;
    }
    platform::BindMessageCatalog(); // the menus' texts in the player's language
    md::Startup.ScreenModeForThisRun = command.ScreenMode;
    platform::SdlPlatform sdl;
    platform::InstallPlatform(&sdl);
    md::Main();
    platform::InstallPlatform(nullptr);
    return 0;
}
