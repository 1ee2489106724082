// The enemy designs: one row per (type, variant) that CreateEnemy builds from a single spawn.
// The groups (-73, -90/2, -71) are built in enemy_groups.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace md {

inline constexpr int32_t AnyVariant = -1;

// A gun slot: weapon pattern and period; the period is Period - LapCut x LapLevel.
struct GunSlotDesign {
    int32_t Pattern = 0;
    int32_t Period = 0;
    int32_t LapCut = 0;
    int32_t On = 0; // 0 off, 1 on, 2 on only in the second lap
};

// Which spawn arguments (and creation point) a design copies into its Work slots.
enum class WorkFrom : int32_t {
    None,
    Arg1,         // W0 = SpawnArg1
    Arg1Arg2,     // W0, W1 = SpawnArg1, SpawnArg2
    Arg1Arg2Arg3, // W0, W1, W2 = SpawnArg1..3
    PointArgs,    // W0, W1 = the point passed; W2, W3 = SpawnArg1, SpawnArg2
    W1Arg1,       // W1 = SpawnArg1
    W1Arg1W2N,    // W1 = SpawnArg1, W2 = SpawnArgN
};

// Counter values written after the spawn. Keep leaves the value SpawnEnemy gave; OnceInRnd30 is
// 9999989 - Int(Rnd x 30) (one draw).
inline constexpr int32_t Keep = std::numeric_limits<int32_t>::min();
inline constexpr int32_t OnceInRnd30 = Keep + 1;

struct EnemyDesign {
    int32_t Type = 0;
    int32_t Variant = 0; // AnyVariant: every variant
    int32_t TemplateId = 0;
    int32_t Pattern = 0;
    int32_t DeathPattern = 0;
    int32_t HitPoints = 0;
    int32_t Layer = 0;
    std::array<GunSlotDesign, 5> Guns{};
    char CounterStart = 0; // 'S', 'R' or 0 for none
    // What follows the spawn.
    float VY = 0;
    WorkFrom Work = WorkFrom::None;
    int32_t ConstSlot = -1; // a Work slot given ConstValue, -1 for none
    float ConstValue = 0;
    std::array<int32_t, 5> Counters{Keep, Keep, Keep, Keep, Keep};
    int16_t StayOffscreen = 0;
    int32_t AnimType = Keep;
};

// The row of (type, variant), or nullptr when there is none.
const EnemyDesign* FindEnemyDesign(int32_t type, int32_t variant);

} // namespace md
