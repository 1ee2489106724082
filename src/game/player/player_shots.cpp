/*
 * Creates the player's shots in MyWeaponList and moves them according to Behaviour.
 * CreatePlayerShot derives the velocity from speed and heading; a straight shot keeps it, while
 * MoveHoming lets Steer change it on alternate frames. A homing shot stores its clocks in Work and
 * its target as a pool index in Blink, so Steer checks that index again before it turns. A shot is
 * ended by setting Dead, and its record stays in the list here.
 */
#include "game/player/player_shots.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/motion.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/rounding.h"

#include <algorithm>
#include <cmath>

namespace md {

namespace {

// Work slots of a homing shot; Blink holds its target's pool index, Attracted is set once a
// first target has been drawn.
constexpr size_t HomingAge = 0, HomingPhase = 1, HomingSteerAge = 2, HomingTurnAllowance = 3;

constexpr int32_t FreshFrames = 40;
constexpr float SteerFrames = 40;
constexpr float BaseTurn = 20, TurnGrowth = 0.3f, MaxTurnAllowance = 15;

// Only the three oldest enemies are candidates once there are four or more.
float DrawTarget() {
    const int32_t n = EnemyShipCount();
    // With two enemies this gives 0 or 1, with five it gives 0 to 2.
    return std::floor(Rnd() * static_cast<float>(n < 4 ? n : 3));
}

void SetVelocity(CharacterRecord& s) {
    s.VX = s.Speed * CosDeg(s.Heading);
    s.VY = s.Speed * SinDeg(s.Heading);
}

// Turns towards the target by at most the shot's limit this step; draws a new target instead
// when the current one cannot be hit.
void Steer(CharacterRecord& s) {
    const int32_t n = EnemyShipCount();
    const int32_t index = RoundEven(s.Blink);
    const bool usable = s.Blink <= static_cast<float>(n - 1) && index >= 0 && index < n &&
                        !IsTrue(Pools.EnemyShipList[static_cast<size_t>(index)].Intangible) &&
                        Pools.EnemyShipList[static_cast<size_t>(index)].HitPoints > 0;
    // The shot flies straight on for this step; the new target is checked at its next steering
    // step, two frames later.
    if (!usable) {
        s.Blink = DrawTarget();
        return;
    }
    const ShipRecord& target = Pools.EnemyShipList[static_cast<size_t>(index)];
    const float limit = s.Work[HomingTurnAllowance] + BaseTurn;
    const float desired = AngleTo(ShotCenterX(s), ShotCenterY(s), CenterX(target), CenterY(target));
    // Adding 720 keeps the sum positive, since the C++ remainder takes the sign of its left side.
    // Heading 350 and desired 10 give 20; heading 10 and desired 350 give 340, which becomes -20,
    // the shorter way round.
    int32_t diff = RoundEven(desired - s.Heading + 720) % 360;
    if (diff > 180) diff -= 360;
    if (static_cast<float>(diff) > limit)
        s.Heading += limit;
    else if (static_cast<float>(diff) < -limit)
        s.Heading -= limit;
    else
        s.Heading = desired;
    SetVelocity(s);
}

void MoveHoming(CharacterRecord& s) {
    if (s.Attracted == 0) {
        s.Attracted = 1;
        // A random phase of 0 or 1 makes some shots steer on even frames and others on odd ones:
        // 21 steering steps for phase 0, 20 for phase 1.
        s.Work[HomingPhase] = std::floor(Rnd() * 2);
        s.Blink = DrawTarget();
    }
    if (s.Work[HomingPhase] == 0 && s.Work[HomingSteerAge] <= SteerFrames && s.Attracted == 1 &&
        EnemyShipCount() > 0)
        Steer(s);
    s.X += s.VX;
    s.Y += s.VY;
    // While Fresh is set, UpdatePlayerShots skips the playfield test, so a shot may swing outside
    // and come back.
    s.Fresh = Bool16(s.Work[HomingAge] < FreshFrames);
    s.Work[HomingAge] += 1;
    s.Work[HomingPhase] = static_cast<float>(RoundEven(s.Work[HomingPhase] + 1) % 2);
    s.Work[HomingSteerAge] += 1;
    // From zero the allowance reaches about 12 by the last steering frame, so the turn limit grows
    // from 20 to about 32 degrees.
    s.Work[HomingTurnAllowance] = std::min(s.Work[HomingTurnAllowance] + TurnGrowth, MaxTurnAllowance);
}

} // namespace

void CreatePlayerShot(float x, float y, int32_t templateId, int32_t behaviour, float speed, float heading,
                      int32_t damage) {
    CharacterRecord& s = AppendSlot(Pools.MyWeaponList);
    s.Damage = damage;
    s.Behaviour = behaviour;
    BindTemplate(s, templateId);
    BindDelayAndHitBox(s, templateId);
    s.Speed = speed;
    s.Heading = heading;
    SetVelocity(s);
    // Centring needs the width and height, so the template has to be bound before this.
    s.X = x - static_cast<float>(s.Width) / 2;
    s.Y = y - static_cast<float>(s.Height) / 2;
}

void UpdatePlayerShots() {
    const size_t n = Pools.MyWeaponList.size();
    for (size_t i = 0; i < n; ++i) {
        CharacterRecord& s = Pools.MyWeaponList[i];
        if (s.Behaviour == ShotStraight) {
            s.X += s.VX;
            s.Y += s.VY;
        } else if (s.Behaviour == ShotPointBlank) {
            s.Dead = True16;
        } else if (s.Behaviour == ShotHoming) {
            MoveHoming(s);
        }
        if (!IsTrue(s.Dead) && !IsTrue(s.Fresh) && OutsidePlayfield(s)) s.Dead = True16;
    }
}

} // namespace md
