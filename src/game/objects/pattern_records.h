// The pattern list's records: the stage script's running jobs. Wave spawners (kinds -93..-72) release
// enemies, a bullet cancel (5000) turns the enemy bullets inside a circle into items, a burst
// emitter (10000) fires a weapon pattern from an enemy's gun several times, a group trigger
// (15000) tells the boss its arms are gone, and a hit-point link (16000) makes two enemies share
// their hit points.
#pragma once

#include "game/bool16.h"

#include <array>
#include <cstdint>
#include <vector>

namespace md {

inline constexpr int32_t PatternBulletCancel = 5000;
inline constexpr int32_t PatternBurstEmitter = 10000;
inline constexpr int32_t PatternGroupTrigger = 15000;
inline constexpr int32_t PatternHitPointLink = 16000;

// Kinds below this value are wave spawners; the kind is the type of the enemies they create.
inline constexpr int32_t SpawnerKindLimit = -70;

struct PatternRecord {
    int16_t Done = False16; // removed at the end of the current UpdatePatterns pass
    int32_t Kind = 0;
    int32_t Age = 0;   // updates since creation, 0 on the first
    int32_t Fired = 0; // times a spawner or emitter has fired
    // spawner: variant, count, interval, A, B, C
    // bullet cancel: centre x, centre y, radius
    // burst emitter: owner's serial, gun slot, weapon pattern, aim angle, angle step, shots, interval
    // group trigger: leader's serial, member count n, the n members' serials
    // hit-point link: serial of enemy A, serial of enemy B
    std::array<float, 8> P{};
};

struct PatternListState {
    std::vector<PatternRecord> PatternList; // creation order
    int32_t PatternKind = 0;                // kind of the spawner being run
    int32_t PatternVariant = 0;             // its variant, rounded
};

extern PatternListState Patterns;

inline int32_t PatternCount() {
    return static_cast<int32_t>(Patterns.PatternList.size());
}

// Appends a record with Kind = kind and P = p0..p7; Done, Age and Fired 0.
void AddPattern(int32_t kind, float p0 = 0, float p1 = 0, float p2 = 0, float p3 = 0, float p4 = 0,
                float p5 = 0, float p6 = 0, float p7 = 0);
// Empties the list (stage start, boss destruction).
void EmptyPatternList();

} // namespace md
