/*
 * Holds the movement steps, gun setup and target lookup from which enemy behaviour can be put
 * together. Steps that last several frames keep their progress in the ship's Work slots, so the
 * caller chooses the slots and calls the step once per frame until it returns True16. SetMotion
 * replaces all slots and clears State, which starts a pattern afresh.
 */
#include "game/objects/moves.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"

#include <cmath>
#include <cstddef>

namespace md {

namespace {
// The slot is not range-checked: it must be 0..7, as Work holds eight floats.
float& WorkSlot(ShipRecord& ship, int32_t slot) {
    return ship.Work[static_cast<std::size_t>(slot)];
}
} // namespace

void SetMotion(ShipRecord& ship, int32_t pattern, const std::array<float, 8>& work) {
    ship.Pattern = pattern;
    ship.Work = work;
    ship.State = {};
}

void SetGuns(ShipRecord& ship, const std::array<int16_t, 5>& on, const std::array<int32_t, 5>& pattern,
             const std::array<int32_t, 5>& period, std::string_view start) {
    // All five guns are set, including those switched off, so a start of "R" always takes five
    // random draws. With period 40, "S" starts the counter at 40, "R" with a draw of 0.5 at 20,
    // and any other text at 0.
    ship.GunOn = on;
    ship.GunPattern = pattern;
    ship.GunPeriod = period;
    for (std::size_t i = 0; i < 5; ++i) {
        if (start == "S")
            ship.GunCounter[i] = period[i];
        else if (start == "R")
            ship.GunCounter[i] = static_cast<int32_t>(std::floor(Rnd() * static_cast<float>(period[i])));
        else
            ship.GunCounter[i] = 0;
    }
}

// Returns 1 for a match with hit points left, 2 for a match without, and 0 when no serial matches.
// In the last case index equals the enemy count and must not be used to access the list.
int32_t FindEnemyBySerial(int32_t serial, int32_t& index) {
    const int32_t count = EnemyShipCount();
    for (index = 0; index < count; ++index) {
        const ShipRecord& e = Pools.EnemyShipList[static_cast<std::size_t>(index)];
        if (e.Serial == serial) return e.HitPoints >= 1 ? 1 : 2;
    }
    return 0;
}

int16_t MoveToPoint(ShipRecord& ship, float tx, float ty, float speed, int32_t flagSlot, int32_t startXSlot,
                    int32_t startYSlot, int32_t lengthSlot) {
    // A zero flag marks the first call, which fixes start, length and velocity. Later calls ignore
    // speed, and a new target needs the flag set back to 0. The four slots must differ.
    if (WorkSlot(ship, flagSlot) == 0.0f) {
        WorkSlot(ship, flagSlot) = 1.0f;
        const float sx = CenterX(ship), sy = CenterY(ship);
        WorkSlot(ship, startXSlot) = sx;
        WorkSlot(ship, startYSlot) = sy;
        WorkSlot(ship, lengthSlot) = Distance(sx, sy, tx, ty);
        ship.Speed = speed;
        ship.Heading = AngleTo(sx, sy, tx, ty);
        ship.VX = speed * CosDeg(ship.Heading);
        ship.VY = speed * SinDeg(ship.Heading);
    }
    ship.X += ship.VX;
    ship.Y += ship.VY;
    const float travelled =
        Distance(WorkSlot(ship, startXSlot), WorkSlot(ship, startYSlot), CenterX(ship), CenterY(ship));
    // Distance from the start is compared, so overshooting also counts as arrival: at speed 8 a
    // path of 100 px ends on the 13th call, at 104, and the ship is set back exactly onto the
    // target. The velocity is left as it was.
    if (travelled >= WorkSlot(ship, lengthSlot)) {
        ship.X = tx - static_cast<float>(ship.Width) / 2.0f;
        ship.Y = ty - static_cast<float>(ship.Height) / 2.0f;
        return True16;
    }
    return False16;
}

int16_t ChaseStep(ShipRecord& ship, float tx, float ty, float limit) {
    const float d = Distance(CenterX(ship), CenterY(ship), tx, ty);
    // Near the target the speed limit shrinks to the remaining distance, which brakes the ship.
    // The arrival radius below uses this reduced limit too.
    if (!(d > limit)) limit = d;
    const float a = AngleFromShip(ship, tx, ty);
    ship.VX += ship.Speed * CosDeg(a);
    ship.VY += ship.Speed * SinDeg(a);
    const float s = static_cast<float>(std::sqrt(static_cast<double>(ship.VX * ship.VX + ship.VY * ship.VY)));
    if (s > limit) {
        const float scale = limit / s;
        ship.VX *= scale;
        ship.VY *= scale;
    }
    ship.X += ship.VX;
    ship.Y += ship.VY;
    return InCircle(CenterX(ship), CenterY(ship), tx, ty, 5.0f * limit);
}

void TurnToward(ShipRecord& ship, float tx, float ty, int32_t maxTurn) {
    const float g = AngleTo(CenterX(ship), CenterY(ship), tx, ty);
    // RoundEven, then Mod with the sign of the dividend; fmod keeps huge headings defined.
    const double rounded = std::nearbyint(static_cast<double>(g - ship.Heading + 720.0f));
    // Gives the shorter way round: from heading 350 to 10 the sum is 380, the remainder 20, so the
    // ship turns up by 20 and not down by 340.
    int32_t diff = static_cast<int32_t>(std::fmod(rounded, 360.0));
    if (diff > 180) diff -= 360;
    if (diff > maxTurn)
        ship.Heading += static_cast<float>(maxTurn);
    else if (diff >= -maxTurn)
        ship.Heading = g;
    else
        ship.Heading -= static_cast<float>(maxTurn);
}

void TurnAndMove(ShipRecord& ship, float tx, float ty, int32_t maxTurn) {
    // Turning comes first, so the new heading already steers this frame's move.
    TurnToward(ship, tx, ty, maxTurn);
    ship.VX = ship.Speed * CosDeg(ship.Heading);
    ship.VY = ship.Speed * SinDeg(ship.Heading);
    ship.X += ship.VX;
    ship.Y += ship.VY;
}

int16_t WaveStep(ShipRecord& ship, float direction, int32_t slot, float limit, float step, float amplitude,
                 int32_t mode) {
    float phase = WorkSlot(ship, slot);
    // The swing uses the phase before it advances and is added to the position, not measured from
    // a fixed centre line.
    const float swing = amplitude * SinDeg(phase);
    if (mode == 0 || mode == 1) ship.X += swing * CosDeg(direction);
    if (mode == 0 || mode == 2) ship.Y += swing * SinDeg(direction);
    phase += step;
    // The sign of step decides which side of limit is the end. Reaching it exactly is not enough:
    // from 0 with step 10 and limit 360, the 37th call is the first to return True16, and the
    // phase then stays at 360.
    const bool done = step > 0.0f ? phase > limit : phase < limit;
    if (done) phase = limit;
    WorkSlot(ship, slot) = phase;
    return Bool16(done);
}

} // namespace md
