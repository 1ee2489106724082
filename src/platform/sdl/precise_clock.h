// The millisecond clock of the real platform and a wait that sleeps to an absolute time and spins
// only for a bounded tail of a fraction of a millisecond.
#pragma once

#include <cstdint>

namespace platform {

uint32_t MonotonicMs();
// Returns once MonotonicMs() has reached deadline (a 32-bit value, compared across the wrap).
// Where the system permits, a thread of the normal policies is made realtime (lowest FIFO priority)
// for the sleep and the tail, so that it takes its core back from a busy program at once, and is
// given its own policy, priority and timer slack back before the wait returns.
void WaitUntilMs(uint32_t deadline);

// Whether the waits so far ran realtime. After one refusal the wait no longer asks.
enum class WaitPriority { Untried, Realtime, Refused };
WaitPriority CurrentWaitPriority();

} // namespace platform
