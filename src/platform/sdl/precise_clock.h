// The millisecond clock of the real platform and a wait that sleeps to an absolute time and spins
// only for a bounded tail of a fraction of a millisecond.
#pragma once

#include <cstdint>

namespace platform {

uint32_t MonotonicMs();
// Returns once MonotonicMs() has reached deadline (a 32-bit value, compared across the wrap).
void WaitUntilMs(uint32_t deadline);

} // namespace platform
