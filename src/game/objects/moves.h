// Ship set-up, the look-up by serial number and the standard moves movement patterns are built
// from. Slot arguments index the ship's Work values (0..7).
#pragma once

#include "game/objects/records.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace md {

// Gives the ship a new movement pattern: Pattern, Work = work, State cleared.
void SetMotion(ShipRecord& ship, int32_t pattern, const std::array<float, 8>& work = {});

// Fills the five gun slots. start "S": every slot fires at its first chance; "R": a random phase
// per slot (one draw each, slots 0..4); anything else: counters 0.
void SetGuns(ShipRecord& ship, const std::array<int16_t, 5>& on, const std::array<int32_t, 5>& pattern,
             const std::array<int32_t, 5>& period, std::string_view start);

// 0 not found (index = EnemyShipCount), 1 found with HitPoints >= 1, 2 found with HitPoints < 1.
// Dead records count.
int32_t FindEnemyBySerial(int32_t serial, int32_t& index);

// Straight flight of the ship's centre to (tx, ty); the flight starts when Work(flagSlot) is 0.
// True16 on the step that arrives (the centre is then exactly on the target).
int16_t MoveToPoint(ShipRecord& ship, float tx, float ty, float speed, int32_t flagSlot, int32_t startXSlot,
                    int32_t startYSlot, int32_t lengthSlot);
// Accelerated pursuit (Speed is the acceleration); True16 once within 5 x limit of the target.
int16_t ChaseStep(ShipRecord& ship, float tx, float ty, float limit);
// Turns the heading towards the target by at most maxTurn degrees, then moves.
void TurnAndMove(ShipRecord& ship, float tx, float ty, int32_t maxTurn);
// The same turn without moving.
void TurnToward(ShipRecord& ship, float tx, float ty, int32_t maxTurn);
// Sine-wave displacement along direction; mode 0 both axes, 1 only X, 2 only Y. The phase is
// Work(slot). True16 once the phase has passed limit (it is then clamped to limit).
int16_t WaveStep(ShipRecord& ship, float direction, int32_t slot, float limit, float step, float amplitude,
                 int32_t mode);

} // namespace md
