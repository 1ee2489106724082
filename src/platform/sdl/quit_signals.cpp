#include "platform/sdl/quit_signals.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {

std::atomic<bool> QuitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnQuitSignal(int) {
    QuitSignalled.store(true);
}

} // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // file reads and waits go on; the next event step takes the quit
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr); // the terminal closing: save and leave as for SIGTERM
}

bool TakeQuitSignal() {
    return QuitSignalled.exchange(false);
}

} // namespace platform
