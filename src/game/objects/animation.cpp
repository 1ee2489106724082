/*
 * Picks the picture a record shows next, with one template serving both ships and characters.
 * Looping types count calls in AnimCounter, while heading types derive the frame from Heading and
 * also write the rounded heading back.
 */
#include "game/objects/animation.h"

#include <cmath>

namespace md {

namespace {

constexpr int32_t FrameHeld = 9999999; // AnimType of a record whose heading frame was chosen

template <typename Record> void Step(Record& r) {
    switch (r.AnimType) {
    case 0:
        // The counter is raised after the test, so a running loop changes frame every FrameDelay +
        // 1 calls: every 4th call for a delay of 3.
        if (r.FrameDelay < r.AnimCounter) {
            r.AnimCounter = 0;
            r.Frame = r.LastFrame >= 0 ? (r.Frame + 1) % (r.LastFrame + 1) : 0;
        }
        r.AnimCounter += 1;
        break;
    case -1:
        if (r.FrameDelay < r.AnimCounter) {
            r.AnimCounter = 0;
            r.Frame -= 1;
            if (r.Frame < 0) r.Frame = r.LastFrame;
        }
        r.AnimCounter += 1;
        break;
    case 1:
    case 2: {
        int32_t h = static_cast<int32_t>(std::fmod(std::nearbyint(static_cast<double>(r.Heading)), 360.0));
        if (h < 0) h += 360;
        const double cell = 360.0 / static_cast<double>(r.LastFrame + 1);
        // Each frame covers a cell centred on its own direction. With 8 frames a cell is 45
        // degrees: heading 350 gives floor(7.78 + 0.5) = 8, which is past LastFrame 7 and wraps to
        // frame 0.
        r.Frame = static_cast<int32_t>(std::floor(static_cast<double>(h) / cell + 0.5));
        if (r.Frame > r.LastFrame) r.Frame = 0;
        r.Heading = static_cast<float>(h);
        if (r.AnimType == 2) r.AnimType = FrameHeld;
        break;
    }
    default: break;
    }
}

} // namespace

void StepAnimation(ShipRecord& record) {
    Step(record);
}
void StepAnimation(CharacterRecord& record) {
    Step(record);
}

} // namespace md
