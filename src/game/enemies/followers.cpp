// Followers of a leader found by serial number: the attached parts of the -90/2 large ship (-1)
// and the satellites of the -73 leader (-2). The leader has a lower index, so it has already been
// updated in this frame when its followers read it.
#include "game/enemies/movement_patterns.h"
#include "game/enemies/pattern_helpers.h"

#include "game/objects/moves.h"
#include "game/objects/pools.h"

#include <cstddef>

namespace md {

namespace {

enum : int32_t { NotFound = 0, Alive = 1 };

// The follower's leader (serial in Work(0)) while it lives. A leader gone sets the follower's
// Dead; a destroyed one leaves that to the caller, which gets nullptr and destroyed = true.
const ShipRecord* LiveLeader(ShipRecord& s, bool& destroyed) {
    int32_t index = 0;
    const int32_t found = FindEnemyBySerial(static_cast<int32_t>(s.Work[0]), index);
    destroyed = found != NotFound && found != Alive;
    if (found == NotFound) s.Dead = True16;
    return found == Alive ? &Pools.EnemyShipList[static_cast<std::size_t>(index)] : nullptr;
}

// Hit points 0 and no score: the next collision pass destroys the follower.
void DieWithoutScore(ShipRecord& s) {
    s.HitPoints = 0;
    s.ScoreValue = 0;
}

} // namespace

void PatternPart(ShipRecord& s) {
    auto& w = s.Work;
    bool destroyed = false;
    const ShipRecord* leader = LiveLeader(s, destroyed);
    if (destroyed) DieWithoutScore(s);
    if (leader == nullptr) return;
    const ShipRecord& body = *leader;
    if (s.State[0] == 0) {
        s.State[0] = 1;
        s.StayOffscreen = True16;
        s.Heading = AngleToPlayer(s.X, s.Y);
    }
    if (w[3] == 0) s.Intangible = body.Intangible;
    s.GunsHeld = body.GunsHeld;
    s.Layer = body.Layer;
    PlaceCentre(s, CenterX(body) + w[1], CenterY(body) + w[2]);
}

void PatternSatellite(ShipRecord& s) {
    auto& w = s.Work;
    bool destroyed = false;
    const ShipRecord* found = LiveLeader(s, destroyed);
    if (destroyed) {
        if (s.State[2] != 0)
            SetMotion(s, s.State[2]);
        else
            DieWithoutScore(s);
    }
    if (found == nullptr) return;
    const ShipRecord& leader = *found;
    if (s.State[0] == 0) {
        s.State[0] = 1;
        s.StayOffscreen = True16;
        PlaceCentre(s, CenterX(leader), CenterY(leader));
    }
    if (s.State[1] == 0) {
        w[7] += w[1] / 40;
        if (w[7] > w[1]) {
            w[7] = w[1];
            s.State[1] = 1;
        }
    }
    s.Layer = leader.Layer;
    s.Heading = leader.Heading;
    const float tx = CenterX(leader) + w[7] * CosDeg(s.Heading + w[2]);
    const float ty = CenterY(leader) + w[7] * SinDeg(s.Heading + w[2]);
    ChaseStep(s, tx, ty, w[5]);
}

} // namespace md
