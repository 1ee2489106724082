// The stage schedules: for each stage, rows of frame numbers with the actions that run, in order,
// in the timeline's update of each of those frames.
#pragma once

#include "game/bool16.h"

#include <array>
#include <cstdint>
#include <span>

namespace md {

enum class ActionOp : int32_t { None, Enemy, Pattern };

// Position of an enemy from the top: a fresh Rnd x 360 when the action runs.
inline constexpr float XRnd = -1.0e9f;

// Spawn arguments an enemy action sets before its CreateEnemy.
struct SpawnArgsSet {
    int16_t Set1 = False16, Set2 = False16, SetN = False16;
    float A1 = 0, A2 = 0;
    int32_t N = 0;
};

struct StageAction {
    ActionOp Op = ActionOp::None;
    int32_t Type = 0; // enemy type or pattern kind
    int32_t Variant = 0;
    // create enemy
    int32_t Side = 0; // 1 top, 2 bottom (Pos is x), 3 left, 4 right (Pos is y)
    float Pos = 0;
    SpawnArgsSet Args{};
    // start pattern
    int32_t Count = 0;
    int32_t Interval = 0;
    float A = 0, B = 0;
};

// One row of a schedule: the same actions at each listed frame (unused frames are 0).
struct ScheduleRow {
    std::array<int32_t, 9> Frames{};
    std::array<StageAction, 7> Actions{};
};

namespace schedule {

enum : int32_t { Top = 1, Bottom = 2, Left = 3, Right = 4 };

constexpr SpawnArgsSet a1(float v) {
    return {True16, False16, False16, v, 0, 0};
}
constexpr SpawnArgsSet a12(float v1, float v2) {
    return {True16, True16, False16, v1, v2, 0};
}
constexpr SpawnArgsSet a1N(float v, int32_t n) {
    return {True16, False16, True16, v, 0, n};
}
// Create enemy type/variant entering from side at pos (x for top and bottom, y for the sides).
constexpr StageAction E(int32_t type, int32_t variant, int32_t side, float pos, SpawnArgsSet args = {}) {
    return {ActionOp::Enemy, type, variant, side, pos, args, 0, 0, 0, 0};
}
// Start pattern kind/variant: count enemies, one every interval frames, parameters A and B.
constexpr StageAction P(int32_t kind, int32_t variant, int32_t count, int32_t interval, float a = 0,
                        float b = 0) {
    return {ActionOp::Pattern, kind, variant, 0, 0, {}, count, interval, a, b};
}

} // namespace schedule

extern const std::span<const ScheduleRow> Stage0Schedule;
extern const std::span<const ScheduleRow> Stage1Schedule;
extern const std::span<const ScheduleRow> Stage2Schedule;
extern const std::span<const ScheduleRow> Stage3Schedule;
extern const std::span<const ScheduleRow> Stage4Schedule;

// The schedule of stage 0..4 (empty for any other number).
std::span<const ScheduleRow> StageSchedule(int32_t stage);

} // namespace md
