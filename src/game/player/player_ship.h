// The player's craft: four parts in MyShipList (0 the ship, 1 and 2 the options, 3 the exhaust),
// the flight in after a lost ship and the blinking invincibility that follows.
#pragma once

#include <cstdint>

namespace md {

// Part roles (Pattern) and their indices in MyShipList.
inline constexpr int32_t ShipRole = 0;
inline constexpr int32_t OptionRole = 400;
inline constexpr int32_t ExhaustRole = 1000;

// The ship's arrival states, in its Work(0).
inline constexpr float ArrivalWaiting = 0, ArrivalStarting = 1, ArrivalFlyingIn = 2, ArrivalInPlay = 3;
// An option's formation states, in its State(0).
inline constexpr int32_t OptionSpreading = 0, OptionSpread = 1, OptionSwinging = 2;

// Appends one part: template, role, explosion kind and side (kept in Serial).
void CreatePlayerPart(int32_t templateId, int32_t pattern, int32_t deathKind, int32_t side);
// The four parts in index order, and GrazeSparkLimit.
void CreatePlayerParts();
// A new ship waiting hidden below the playfield; Lives and BombStock are left alone.
void ResetPlayer();
void StartInvincibility();
// One frame of the player: blink, parity, score-rate decay, then each part by its role.
void UpdatePlayer();

} // namespace md
