// Craft that fly in, fire for a while and leave: 1, -72, -77, -78, -79, -83, -84, -87, -91, -93.
#include "game/enemies/movement_patterns.h"
#include "game/enemies/pattern_helpers.h"

#include "game/objects/moves.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"
#include "game/session/player_state.h"

#include <algorithm>
#include <cmath>

namespace md {

void PatternStraight(ShipRecord& s) {
    if (s.State[0] == 0) {
        s.State[0] = 1;
        Release(s);
        return;
    }
    s.X += s.VX;
    s.Y += s.VY;
}

void PatternHoming(ShipRecord& s) {
    auto& w = s.Work;
    const bool entering = IsTrue(Player.PlayerEntering);
    switch (s.State[0]) {
    case 0:
        s.Speed = 5;
        s.Heading = 90;
        w[0] = 4 + Rnd() * 4;
        w[1] = 0;
        s.State[0] = 1;
        Release(s);
        return;
    case 1:
        if (!entering) TurnAndMove(s, PlayerCenterX(), PlayerCenterY(), RoundEven(w[0]));
        w[1] += 1;
        // Steering ends on the 121st call, or at once while the player is entering. The exit point
        // is drawn only here, so the way out stays fixed.
        if (w[1] > 120 || entering) {
            w[2] = Rnd() * 360;
            w[3] = -480;
            s.State[0] = 2;
            s.GunsHeld = True16;
        }
        return;
    default: TurnAndMove(s, w[2], w[3], RoundEven(w[0])); return;
    }
}

void PatternRiser(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0:
        w[0] = TowardsMiddle(s);
        // The sideways distance to the middle. State 1 gives WaveStep a thirtieth of it, matching
        // slot 2, which runs from 90 to 0 in 30 steps of 3.
        w[1] = Distance(CenterX(s), CenterY(s), 180, CenterY(s));
        w[2] = 90;
        w[3] = 10 + Rnd() * 15;
        s.State[0] = 1;
        return;
    case 1:
        WaveStep(s, w[0], 2, 0, -3, w[1] / 30, 1);
        s.Y -= w[3];
        s.Flash = True16;
        // Once the whole ship is above the field it waits there for 70 calls, then drops in at a
        // random x that keeps its full width within 360. Release comes only then, with a fall
        // speed between 4 and 7.
        if (s.Y + static_cast<float>(s.Height) < 0) {
            s.Y = -static_cast<float>(s.Height);
            w[0] = 0;
            s.State[0] = 2;
        }
        return;
    case 2:
        w[0] += 1;
        if (w[0] == 70) {
            s.X = Rnd() * static_cast<float>(360 - s.Width);
            s.VY = Rnd() * 3 + 4;
            w[0] = w[1] = w[2] = 0;
            s.State[0] = 3;
            Release(s);
            s.Layer = 1;
        }
        return;
    default: s.Y += s.VY; return;
    }
}

void PatternFountain(ShipRecord& s) {
    auto& w = s.Work;
    if (s.State[0] == 0) {
        w[0] = TowardsMiddle(s);
        w[1] = 0;
        w[2] = 90;
        s.State[0] = 1;
        return;
    }
    WaveStep(s, w[0], 1, 180, 1, 3, 1);
    WaveStep(s, 270, 2, -90, -2, 16, 2);
    // Slot 2 falls from 90 by 2 a call, so the ship is held and intangible for about the first 45
    // calls and released after that.
    const int16_t rising = Bool16(w[2] > 0);
    s.GunsHeld = rising;
    s.Intangible = rising;
}

void PatternCarousel(ShipRecord& s) {
    auto& w = s.Work;
    if (s.State[0] == 0) {
        w[2] = -64 - static_cast<float>(s.Height);
        s.State[0] = 1;
        Release(s);
        return;
    }
    w[0] -= 3;
    if (w[0] < 0) w[0] += 360;
    w[2] += 1.5f;
    // One round takes 120 calls at 3 degrees, while the middle of the ring sinks by 180. The ring
    // is 300 wide but only 128 high; angles over 180, its upper half, go to layer 0.
    PlaceCentre(s, 180 + 150 * CosDeg(w[0]), w[2] + 64 * SinDeg(w[0]));
    s.Heading = 2 * (360 - w[0]) + 180;
    s.Layer = w[0] > 180 ? 0 : 2;
    if (w[2] > 240) s.StayOffscreen = False16;
}

void PatternHopper(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0: {
        s.Heading = AngleToPlayer(s.X, s.Y);
        w[4] = 90;
        w[5] = 3 + Rnd() * 3;
        w[6] = Rnd() * 8 - 4;
        const float ty = CenterY(s) - 30 + Rnd() * 60;
        w[7] = AngleTo(CenterX(s), CenterY(s), 180, ty);
        s.State[0] = 1;
        s.Intangible = False16;
        return;
    }
    case 1:
        TurnToward(s, PlayerCenterX(), PlayerCenterY(), 3);
        if (!IsTrue(WaveStep(s, w[7], 4, w[6], -2, w[0], 0))) return;
        w[3] += 1;
        s.GunsHeld = False16;
        if (w[3] >= w[1]) {
            s.GunsHeld = True16;
            s.State[0] = 2;
            // Both slots change meaning here: in state 1 they hold the factor for WaveStep and the
            // number of firing calls, from now on the chase target. Overwriting them any earlier
            // would upset the count in w[3].
            w[0] = 116 + Rnd() * 128;
            w[1] = 128 + Rnd() * 64;
            w[2] = 3 + 2 * Rnd();
            s.Speed = 0.2f + Rnd() * 0.2f;
        }
        return;
    default:
        TurnToward(s, w[0], w[1], 4);
        if (IsTrue(ChaseStep(s, w[0], w[1], w[2]))) {
            w[0] = Rnd() * 360;
            w[1] = -240;
        }
        return;
    }
}

void PatternSideDrift(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0:
        s.Y += s.VY;
        w[1] = CenterX(s) >= 180 ? -1.0f : 1.0f;
        s.State[0] = 1;
        Release(s);
        return;
    case 1:
        s.X += w[1];
        w[2] += w[1];
        s.Y += s.VY;
        // w[0] is measured in ship widths: a 30 wide ship with w[0] = 2 slides for 60 calls and
        // then only falls.
        if (std::fabs(w[2]) >= w[0] * static_cast<float>(s.Width)) s.State[0] = 2;
        return;
    default: s.Y += s.VY; return;
    }
}

void PatternArc(ShipRecord& s) {
    auto& w = s.Work;
    if (w[0] == 0) {
        s.Heading = AngleToPlayer(s.X, s.Y);
        w[0] = CenterX(s) > 180 ? 2.0f : 1.0f;
        w[3] = 180;
        w[4] = 720;
        // The path is a circle around (180, 720), far below the field, with the radius the ship
        // starts on. Ships right of 180 turn by -0.4 degrees a call and the others by +0.4, so
        // both head for the middle first.
        w[1] = AngleTo(180, 720, CenterX(s), CenterY(s));
        w[2] = Distance(CenterX(s), CenterY(s), 180, 720);
        w[6] = 0;
        s.Intangible = False16;
        s.GunsHeld = Bool16(w[5] < 20);
        return;
    }
    w[1] += w[0] == 1 ? 0.4f : -0.4f;
    w[6] = static_cast<float>(RoundEven(w[6] + 8) % 360);
    PlaceCentre(s, w[3] + w[2] * CosDeg(w[1]), w[4] + w[2] * SinDeg(w[1]) + 10 * SinDeg(w[6]));
    // The setup does not reset w[5], so the value it arrives with sets the delay: from 0 the guns
    // open on the 21st call after the setup, from -10 on the 31st.
    s.GunsHeld = Bool16(w[5] < 20);
    w[5] += 1;
    TurnToward(s, PlayerCenterX(), PlayerCenterY(), 3);
}

void PatternDiver(ShipRecord& s) {
    auto& w = s.Work;
    if (w[0] == 0) {
        w[0] = 1;
        w[1] = AngleTo(CenterX(s), CenterY(s), 180, 960);
        w[2] = 90 - Rnd() * 30;
        s.Intangible = False16;
        return;
    }
    if (w[0] == 1) {
        if (IsTrue(WaveStep(s, w[1], 2, 0, -2, 7, 0))) {
            w[0] = 2;
            s.GunsHeld = False16;
        }
        return;
    }
    WaveStep(s, 90, 2, 90, 1, 3, 2);
}

void PatternWeaver(ShipRecord& s) {
    auto& w = s.Work;
    if (s.State[0] == 0) {
        w[0] = w[0] == 1 ? 180.0f : 0.0f;
        w[1] = 90;
        s.State[0] = 1;
        Release(s);
        return;
    }
    s.Y += w[2];
    // The first wave starts at 90 and needs 68 calls at 4 degrees; the reset to 0 makes the later
    // ones full waves of 90 calls.
    if (IsTrue(WaveStep(s, w[0], 1, 360, 4, 2, 1))) w[1] = 0;
}

} // namespace md
