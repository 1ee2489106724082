#include "platform/sdl/precise_clock.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

namespace platform {

namespace {

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The sleep ends this long before the deadline; the rest is spun, yielding each turn.
constexpr int64_t SpinNs = 400000;

} // namespace

uint32_t MonotonicMs() {
    return static_cast<uint32_t>(MonotonicNs() / 1000000);
}

void WaitUntilMs(uint32_t deadline) {
    const int64_t nowNs = MonotonicNs();
    const int64_t nowMs = nowNs / 1000000;
    const int32_t remainingMs = static_cast<int32_t>(deadline - static_cast<uint32_t>(nowMs));
    if (remainingMs <= 0) return;
    const int64_t targetNs = (nowMs + remainingMs) * 1000000;
    const int64_t wakeNs = targetNs - SpinNs;
    if (wakeNs > nowNs) {
        timespec ts{static_cast<time_t>(wakeNs / 1000000000), static_cast<long>(wakeNs % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    while (MonotonicNs() < targetNs) sched_yield();
}

} // namespace platform
