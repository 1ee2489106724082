// Enemies: creation by design number, the spawn of one record, and the per-frame update that runs
// every enemy's movement pattern on a working copy and removes those that left the playfield.
#pragma once

#include "game/objects/records.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace md {

// Entry sides of SpawnEnemy and CreateEnemy; any other value centres the enemy on the point.
enum : int32_t { EntryTop = 1, EntryBottom = 2, EntryLeft = 3, EntryRight = 4, EntryCentred = 0 };

// A gun period that fires once only, when the counter first exceeds it.
inline constexpr int32_t GunOnce = 9999999;

struct EnemyState {
    // Extra inputs of CreateEnemy, set by the caller before the call; they keep their values.
    float SpawnArg1 = 0;
    float SpawnArg2 = 0;
    float SpawnArg3 = 0;
    int32_t SpawnArgN = 0;
    // The enemy being updated by UpdateEnemyShips.
    ShipRecord CurrentEnemy;
};

extern EnemyState Enemies;

// Appends one enemy built from template row templateId, placed by the entry side: intangible, its
// guns held, its serial the next one. counterStart "S" starts every gun counter at its period,
// "R" at a random phase (one draw per slot, 0..4), anything else at 0.
void SpawnEnemy(float x, float y, int32_t entry, int32_t templateId, int32_t pattern, int32_t deathPattern,
                int32_t hitPoints, int32_t layer, const std::array<int16_t, 5>& on,
                const std::array<int32_t, 5>& gunPattern, const std::array<int32_t, 5>& gunPeriod,
                std::string_view counterStart);

// Creates the design (type, variant): one enemy, or a group (the -73 leader and its satellites,
// the -90/2 large ship and its parts, the -71 boss and its arms). Reads the spawn arguments and
// LapLevel. A type without a design creates nothing.
void CreateEnemy(int32_t type, int32_t variant, float x, float y, int32_t entry);

// Runs every enemy's pattern once (those created during the pass wait for the next frame) and
// marks the ones wholly outside the playfield dead unless they stay off screen.
void UpdateEnemyShips();

} // namespace md
