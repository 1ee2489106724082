#include "platform/sdl/precise_clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sched.h>
#include <sys/prctl.h>

namespace platform {

namespace {

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The sleep to an absolute time ends this long before the deadline; the rest is spun without
// yielding: a yield on a busy machine hands the core away for a whole time slice and the frame ends
// milliseconds late. The sleep has no timer slack (a realtime thread has none; a normal thread's is
// lowered to 1 ns for the sleep), so the tail covers only the wake-up. A realtime thread also takes
// its core from a busy program at once when it wakes.
constexpr int64_t TailNs = 60000;

std::atomic<WaitPriority> Priority{WaitPriority::Untried};

// The thread's own policy, given back after the wait.
struct Policy {
    int Kind = SCHED_OTHER; // with SCHED_RESET_ON_FORK if the thread has it
    sched_param Param{};
    int Slack = 0; // timer slack in ns: a realtime thread has none and gets the default back
};

// Makes the calling thread realtime if it runs a normal policy and the system permits it; returns
// whether it did.
bool EnterRealtime(Policy& own) {
    if (Priority.load(std::memory_order_relaxed) == WaitPriority::Refused) return false;
    own.Kind = sched_getscheduler(0);
    if (own.Kind < 0 || sched_getparam(0, &own.Param) != 0) return false;
    const int kind = own.Kind & ~SCHED_RESET_ON_FORK;
    if (kind != SCHED_OTHER && kind != SCHED_BATCH) return false; // realtime, idle or deadline already
    // The lowest realtime priority: above every normal thread, below every other realtime one.
    // SCHED_RESET_ON_FORK is not added: an unprivileged thread may not clear it again.
    sched_param fifo{};
    fifo.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (sched_setscheduler(0, SCHED_FIFO, &fifo) != 0) {
        Priority.store(WaitPriority::Refused, std::memory_order_relaxed);
        return false;
    }
    Priority.store(WaitPriority::Realtime, std::memory_order_relaxed);
    return true;
}

void LeaveRealtime(const Policy& own) {
    // Back from realtime to a normal policy at the nice value the thread kept needs no privilege.
    if (sched_setscheduler(0, own.Kind, &own.Param) == 0) {
        if (own.Slack > 0) prctl(PR_SET_TIMERSLACK, own.Slack, 0, 0, 0);
        return;
    }
    const sched_param normal{};
    sched_setscheduler(0, SCHED_OTHER, &normal);
    Priority.store(WaitPriority::Refused, std::memory_order_relaxed);
}

} // namespace

uint32_t MonotonicMs() {
    return static_cast<uint32_t>(MonotonicNs() / 1000000);
}

WaitPriority CurrentWaitPriority() {
    return Priority.load(std::memory_order_relaxed);
}

void WaitUntilMs(uint32_t deadline) {
    const int64_t nowNs = MonotonicNs();
    const int64_t nowMs = nowNs / 1000000;
    const int32_t remainingMs = static_cast<int32_t>(deadline - static_cast<uint32_t>(nowMs));
    if (remainingMs <= 0) return;
    const int64_t targetNs = (nowMs + remainingMs) * 1000000;
    Policy own;
    own.Slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    bool realtime = EnterRealtime(own);
    const bool slackLowered = !realtime && own.Slack > 1 && prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0) == 0;
    const int64_t wakeNs = targetNs - TailNs;
    if (wakeNs > nowNs) {
        timespec ts{static_cast<time_t>(wakeNs / 1000000000), static_cast<long>(wakeNs % 1000000000)};
        int rc = 0;
        while ((rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr)) == EINTR) {
        }
        // A failed sleep leaves a long spin: never spin that realtime.
        if (rc != 0 && realtime) {
            LeaveRealtime(own);
            realtime = false;
        }
    }
    if (slackLowered) prctl(PR_SET_TIMERSLACK, own.Slack, 0, 0, 0);
    // At most the tail (plus however long the sleep overshot, which is already past the deadline).
    while (MonotonicNs() < targetNs) {
    }
    if (realtime) LeaveRealtime(own);
}

} // namespace platform
