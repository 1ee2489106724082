// Chasers that drift after random targets while facing the player (-73 leader, -74, -75), and
// the ring members (-76) that close in, burst out, dance and become -75 chasers.
#include "game/enemies/movement_patterns.h"
#include "game/enemies/pattern_helpers.h"

#include "game/objects/moves.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"

#include <algorithm>

namespace md {

namespace {

constexpr int32_t LeaderPattern = -73;
constexpr int32_t SlowChaser = -74;

// Picks a chaser's next target into w[3] and w[4] and the number of calls it may take into w[5].
// For all but the leader w[6] counts calls, and from 600 on a pick is a point far above the field.
// The count is tested only here, so a slow chaser may first finish its current leg of up to 59
// calls.
void PickChaseTarget(ShipRecord& s) {
    auto& w = s.Work;
    const bool leaves = s.Pattern != LeaderPattern;
    if (leaves && w[6] >= 600) {
        // From here UpdateEnemyShips may remove the ship once it is off the field, and the huge
        // w[5] keeps this leg from timing out on the way.
        s.StayOffscreen = False16;
        s.GunsHeld = True16;
        w[5] = 9999999;
        w[3] = Rnd() * 360;
        w[4] = -480;
        return;
    }
    if (s.Pattern == LeaderPattern) {
        w[5] = static_cast<float>(IntFloor(Rnd() * 6) + 35);
        w[3] = static_cast<float>(IntFloor(Rnd() * 240) + 60);
        w[4] = 120;
    } else if (s.Pattern == SlowChaser) {
        w[5] = static_cast<float>(IntFloor(Rnd() * 30) + 30);
        w[3] = static_cast<float>(IntFloor(Rnd() * 330) + 15);
        w[4] = static_cast<float>(IntFloor(Rnd() * 195) + 15);
    } else {
        w[5] = static_cast<float>(IntFloor(Rnd() * 15) + 15);
        w[3] = static_cast<float>(IntFloor(Rnd() * 300) + 30);
        w[4] = static_cast<float>(IntFloor(Rnd() * 150) + 30);
    }
}

} // namespace

void PatternChaser(ShipRecord& s) {
    auto& w = s.Work;
    const bool slow = s.Pattern == SlowChaser;
    if (w[0] == 0) {
        s.Speed = slow ? 0.1f : 0.2f;
        w[0] = 1;
        // Forces a pick on the second call, before w[3] and w[4] hold a target.
        w[2] = 1;
        Release(s);
        s.StayOffscreen = True16;
        return;
    }
    if (s.Pattern != LeaderPattern) w[6] += 1;
    w[5] -= 1;
    if (w[2] == 1 || w[5] <= 0) PickChaseTarget(s);
    s.Heading = AngleToPlayerShip(s);
    w[2] = AsWork(ChaseStep(s, w[3], w[4], slow ? 2.0f : 4.0f));
}

void PatternRing(ShipRecord& s) {
    auto& w = s.Work;
    switch (s.State[0]) {
    case 0: {
        float farthest = 0;
        for (const auto& [cx, cy] : {
                 std::pair{0.0f,   0.0f  },
                 {360.0f, 0.0f  },
                 {360.0f, 480.0f},
                 {0.0f,   480.0f}
        })
            farthest = std::max(farthest, Distance(w[0], w[1], cx, cy));
        // The start radius is the farthest corner plus the ship's own diagonal, so the ship begins
        // outside the field at any angle. Around (180, 240) a 30 by 40 ship gets 300 + 50 = 350,
        // which state 1 uses up in 70 calls of 5.
        w[4] = farthest + Distance(0, 0, static_cast<float>(s.Width), static_cast<float>(s.Height));
        w[5] = w[6] = w[7] = 0;
        s.State[0] = 1;
        s.StayOffscreen = True16;
        return;
    }
    case 1:
        PlaceCentre(s, w[0] + w[4] * CosDeg(w[2]), w[1] + w[4] * SinDeg(w[2]));
        w[2] += 10;
        if (w[2] >= 360) w[2] -= 360;
        w[4] -= 5;
        // UpdateEnemyShips clears Flash before each pattern call, so it has to be set again every
        // time.
        s.Flash = True16;
        if (w[4] <= 0) {
            w[4] = 90;
            s.State[0] = 2;
            s.Intangible = False16;
        }
        return;
    case 2:
        if (IsTrue(WaveStep(s, w[2], 4, 0, -2, w[3], 0))) {
            w[4] = w[5] = w[6] = w[7] = 0;
            s.State[0] = 3;
            s.GunsHeld = False16;
        }
        return;
    default:
        // Measures the radius afresh because the WaveStep below moved the ship on the last call;
        // placing it on the old radius would undo that move.
        w[4] = Distance(w[0], w[1], CenterX(s), CenterY(s));
        PlaceCentre(s, w[0] + w[4] * CosDeg(w[2]), w[1] + w[4] * SinDeg(w[2]));
        w[2] += (10 - w[3]) * SinDeg(w[5]);
        w[5] += 0.91f;
        if (w[5] >= 360) w[5] -= 360;
        if (IsTrue(WaveStep(s, AngleFromShip(s, w[0], w[1]), 6, 360, 2, w[3] / 3, 0))) {
            w[6] = 0;
            w[7] += 1;
            if (w[7] >= 2) SetMotion(s, -75);
        }
        return;
    }
}

} // namespace md
