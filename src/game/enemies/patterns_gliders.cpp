// Craft that glide in on waves, fire for a while and glide out: -80, -81, -82, -85, -88, -89,
// -90, -92.
#include "game/enemies/movement_patterns.h"
#include "game/enemies/pattern_helpers.h"

#include "game/objects/moves.h"
#include "game/objects/random.h"

namespace md {

void PatternGlider(ShipRecord& s) {
    auto& w = s.Work;
    if (s.State[0] == 0) {
        w[0] = TowardsMiddle(s);
        w[1] = 70 + Rnd() * 20;
        w[2] = 0;
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    }
    WaveStep(s, w[0], 1, 10, -1, 7, 1);
    WaveStep(s, 90, 2, 90, 1, 5, 2);
    // Decided afresh on each call from the position: the ship may fire in the upper half and holds
    // its guns below 240.
    s.GunsHeld = Bool16(CenterY(s) > 240);
}

void PatternSideHop(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0:
        s.State[0] = 1;
        s.Intangible = False16;
        w[1] = 90;
        w[2] = 0;
        w[3] = TowardsMiddle(s);
        return;
    case 1: {
        // Both results are stored before they are tested, because && on the calls themselves would
        // skip the second WaveStep while the first is unfinished. Slot 2 goes from 0 to 178 by 4
        // and slot 1 from 90 to 1 by -2, so each needs 45 steps.
        const bool hopDone = IsTrue(WaveStep(s, 270, 2, 178, 4, 6, 2));
        const bool slideDone = IsTrue(WaveStep(s, w[3], 1, 1, -2, w[0], 1));
        if (!(hopDone && slideDone)) return;
        s.GunsHeld = False16;
        w[4] += 1;
        if (w[4] >= 200) {
            s.GunsHeld = True16;
            s.State[0] = 2;
        }
        return;
    }
    default:
        WaveStep(s, w[3], 1, -45, -0.5f, 5, 1);
        WaveStep(s, 270, 2, 270, 0.5f, 3, 2);
        return;
    }
}

void PatternSideGlide(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0:
        s.Y += 0.5f;
        w[2] = 90;
        w[3] = AngleTo(CenterX(s), CenterY(s), 180, CenterY(s));
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    case 1:
        s.Y += 0.5f;
        // This has to keep returning true once the wave is done, since w[4] counts such calls up
        // to w[1], the length of the firing phase.
        if (!IsTrue(WaveStep(s, w[3], 2, 1, -2, w[0], 1))) return;
        w[4] += 1;
        s.GunsHeld = False16;
        if (w[4] >= w[1]) {
            s.GunsHeld = True16;
            s.State[0] = 2;
        }
        return;
    default:
        s.Y += 1.5f;
        // Adding 180 sends the ship back the way it came, with half the entry's factor and a
        // faster sink, 1.5 a call against 0.5.
        WaveStep(s, w[3] + 180, 2, 90, 1, w[0] / 2, 1);
        return;
    }
}

void PatternSinker(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0:
        s.Intangible = False16;
        s.State[0] = 1;
        w[0] = s.X >= 180 ? 180.0f : 0.0f;
        w[1] = 25 + Rnd() * 40;
        w[2] = 90;
        return;
    case 1: {
        // Opens the guns before the entry is over: slot 1 starts between 25 and 65 and loses 1 a
        // call, while the sink needs 100 calls from 90 to -10. Starting at 45, the guns open on
        // the 36th call, and the 80 counted calls come after the sink.
        if (w[1] <= 10) s.GunsHeld = False16;
        const bool sinkDone = IsTrue(WaveStep(s, 90, 2, -10, -1, 1, 2));
        const bool glideDone = IsTrue(WaveStep(s, w[0], 1, 1, -1, 10, 1));
        if (!(sinkDone && glideDone)) return;
        w[3] += 1;
        if (w[3] >= 80) {
            s.State[0] = 2;
            w[1] = w[2] = 0;
            s.GunsHeld = True16;
        }
        return;
    }
    default:
        WaveStep(s, w[0], 1, 90, 1, 5, 1);
        WaveStep(s, 90, 2, 180, 1, 2, 2);
        return;
    }
}

void PatternCornerShip(ShipRecord& s) {
    auto& w = s.Work;
    s.Y += 0.3f;
    switch (s.State[0]) {
    case 0:
        w[1] = 90;
        w[2] = 90;
        w[3] = TowardsMiddle(s);
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    case 1: {
        const bool sinkDone = IsTrue(WaveStep(s, 90, 2, 0, -1, 2, 2));
        const bool glideDone = IsTrue(WaveStep(s, w[3], 1, 0, -2, 9, 1));
        if (sinkDone && glideDone) {
            s.State[0] = 2;
            s.GunsHeld = False16;
        }
        return;
    }
    case 2:
        // w[0] arrives as the firing time. It has to drop below zero, so 50 gives 51 calls, and it
        // is then set to 0 because the exit wave runs on slot 0.
        w[0] -= 1;
        if (w[0] < 0) {
            w[0] = 0;
            s.State[0] = 3;
            s.GunsHeld = True16;
        }
        return;
    default: WaveStep(s, 90, 0, 90, 1, 7, 2); return;
    }
}

void PatternSwerver(ShipRecord& s) {
    auto& w = s.Work;
    if (s.State[0] == 0) s.VY = 0.5f + Rnd() * 0.5f;
    s.Y += s.VY;
    switch (s.State[0]) {
    case 0:
        w[1] = 90;
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    case 1:
        if (IsTrue(WaveStep(s, 90, 1, 0, -2, w[0] + 1, 2))) {
            w[0] = 0;
            s.State[0] = 2;
            s.GunsHeld = False16;
        }
        return;
    case 2:
        w[0] += 1;
        if (w[0] >= 40) {
            w[0] = 0;
            w[1] = TowardsMiddle(s);
            s.State[0] = 3;
            s.GunsHeld = True16;
        }
        return;
    default:
        // Slot 0 is both this wave's angle and part of its factor, so while it climbs from 0 to 90
        // the factor grows from 3 to 21.
        WaveStep(s, w[1], 0, 90, 0.5f, w[0] / 5 + 3, 1);
        WaveStep(s, 90, 2, 180, 1, 2, 2);
        return;
    }
}

void PatternLargeShip(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0:
        w[0] = 90;
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    case 1:
        if (!IsTrue(WaveStep(s, 90, 0, -2, -2, w[1], 2))) return;
        w[3] += 1;
        s.GunsHeld = False16;
        s.State[4] = 1;
        if (w[3] >= w[2]) {
            s.GunsHeld = True16;
            s.State[4] = 0;
            s.State[0] = 2;
        }
        return;
    default: WaveStep(s, 90, 0, 90, 1, 5, 0); return;
    }
}

void PatternRadial(ShipRecord& s) {
    auto& w = s.Work;
    s.Y += 0.5f;
    if (s.State[0] == 0) {
        w[4] = 90;
        // The heading from (180, 160) to the ship, so the exit leads outwards from that point.
        w[5] = AngleToShip(180, 160, s);
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    }
    if (!IsTrue(WaveStep(s, 90, 4, -2, -2, w[0], 2))) return;
    s.GunsHeld = False16;
    w[3] += 1;
    // There is no separate leaving state: the finished wave above must keep returning true for
    // this step to run, and the guns stay free on the way out.
    if (w[3] >= w[1]) WaveStep(s, w[5], 2, 90, 1, 5, 0);
}

} // namespace md
