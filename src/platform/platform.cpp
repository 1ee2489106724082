/*
 * Holds one process-wide pointer to the platform, not owned here, and the fatal exit that reports
 * through it.
 */
#include "platform/platform.h"

#include "platform/single_instance.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Platform* installed = nullptr;
bool fatalThrows = false;
} // namespace

Platform& Plat() {
    if (!installed) {
        std::fputs("moonlite-drift: no platform installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void InstallPlatform(Platform* p) {
    installed = p;
}
bool PlatformInstalled() {
    return installed != nullptr;
}

void SetFatalThrowsForTests(bool throws) {
    fatalThrows = throws;
}

void Fatal(const std::string& what) {
    // Thrown before anything is printed or the instance lock released, so a test process carries
    // on unchanged.
    if (fatalThrows) throw FatalError{what};
    std::fprintf(stderr, "moonlite-drift: %s\n", what.c_str());
    std::fflush(stderr);
    ReleaseInstanceLock(); // the box may outlive this process in a child of its own
    // Tests the pointer itself: before installation Plat() would abort here instead of reaching
    // the exit with status 1.
    if (installed) installed->ShowErrorBox("MOONLITE DRIFT", what);
    std::exit(1);
}

} // namespace platform
