#include "platform/sdl/precise_clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The sleep to an absolute time ends this long before the deadline (more than the kernel's default
// timer slack of 50 us); the rest is spun without yielding: a yield on a busy machine hands the core
// away for a whole time slice and the frame ends milliseconds late.
constexpr int64_t TailNs = 150000;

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
    const int64_t wakeNs = targetNs - TailNs;
    if (wakeNs > nowNs) {
        timespec ts{static_cast<time_t>(wakeNs / 1000000000), static_cast<long>(wakeNs % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    // At most TailNs (plus however long the sleep overshot, which is already past the deadline).
    while (MonotonicNs() < targetNs) {
    }
}

} // namespace platform
