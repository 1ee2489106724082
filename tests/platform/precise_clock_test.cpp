#include "platform/sdl/precise_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Lateness depends on the machine's load and is measured by the pacing benchmark; an early end is a
// fault at any load.
TEST(PreciseClock, WaitNeverEndsBeforeItsDeadline) {
    for (uint32_t ahead : {0u, 1u, 2u, 3u}) {
        for (int round = 0; round < 10; ++round) {
            const uint32_t deadline = platform::MonotonicMs() + ahead;
            platform::WaitUntilMs(deadline);
            EXPECT_GE(static_cast<int32_t>(platform::MonotonicMs() - deadline), 0) << ahead << " ms ahead";
        }
    }
}

} // namespace
