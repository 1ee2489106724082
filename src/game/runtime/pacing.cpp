/*
 * Ends each frame by waiting for a deadline that moves forward by one frame slot at a time.
 * StartPacing sets the first time stamps, and each PaceFrameWith call then updates the measured
 * rate, picks the target rate and stores the deadline the next call builds on.
 */
#include "game/runtime/pacing.h"

#include "game/objects/pools.h"
#include "platform/platform.h"

#include <cmath>

namespace md {

int32_t SlowdownTargetFps(int32_t liveEnemyBullets) {
    // The division drops the remainder: 70 bullets give 40 - 2 = 38, and from 350 on the result
    // stays at 30.
    const int32_t fps = 40 - liveEnemyBullets / 35;
    return fps < 30 ? 30 : fps;
}

void StartPacing() {
    platform::Platform& p = platform::Plat();
    Pacing.FrameTimeLast = static_cast<int32_t>(p.NowMs());
    Pacing.FrameDeadline = static_cast<int32_t>(p.NowMs());
}

void PaceFrame() {
    PaceFrameWith(EnemyBulletCount());
}

void PaceFrameWith(int32_t liveEnemyBullets) {
    platform::Platform& p = platform::Plat();
    // The clock is a wrapping 32-bit counter: differences are taken in unsigned arithmetic.
    const uint32_t now = p.NowMs();
    const int32_t elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(Pacing.FrameTimeLast));
    Pacing.FrameTimeLast = static_cast<int32_t>(now);

    Pacing.FpsFrameCount += 1;
    Pacing.FpsAccumMs += elapsed;
    if (Pacing.FpsAccumMs >= 1000) {
        // The remainder counts towards the next second, so 1030 ms leaves 30.
        Pacing.FpsAccumMs %= 1000;
        Pacing.MeasuredFps = static_cast<float>(Pacing.FpsFrameCount);
        Pacing.FpsFrameCount = 0;
    }

    Pacing.TargetFps = Pacing.SlowdownEnabled != 0 ? SlowdownTargetFps(liveEnemyBullets) : 9999999;

    const uint32_t read1 = p.NowMs();
    const uint32_t read2 = p.NowMs();
    // At 40 frames per second the slot is 25 ms; with slowdown off it rounds to 0, so the rate is
    // not held back.
    const double slot = 1000.0 / static_cast<double>(Pacing.TargetFps);
    uint32_t deadline = static_cast<uint32_t>(Pacing.FrameDeadline) +
                        static_cast<uint32_t>(std::nearbyint(slot)) + (read2 - read1);

    // A late frame starts the next slot now: no time is carried over, so no burst follows.
    if (static_cast<int32_t>(p.NowMs() - deadline) >= 0) deadline = p.NowMs();
    p.WaitUntil(deadline);
    Pacing.FrameDeadline = static_cast<int32_t>(deadline);
}

} // namespace md
