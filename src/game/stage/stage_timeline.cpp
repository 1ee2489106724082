/*
 * Advances the stage's frame counter and carries out the schedule row that lists the new frame,
 * creating enemies directly or adding spawners to the pattern list. The counter runs on while a
 * boss is present, so actions due in those frames are skipped for good, not delayed.
 */
#include "game/stage/stage_timeline.h"

#include "game/enemies/enemies.h"
#include "game/objects/random.h"
#include "game/session/boss_state.h"
#include "game/session/game_flow.h"
#include "game/stage/pattern_list.h"
#include "game/stage/stage_schedule.h"

#include <algorithm>

namespace md {

namespace {

void RunEnemyAction(const StageAction& a) {
    EnemyState& e = Enemies;
    // Only flagged arguments are written; the others keep what was there before.
    if (IsTrue(a.Args.Set1)) e.SpawnArg1 = a.Args.A1;
    if (IsTrue(a.Args.Set2)) e.SpawnArg2 = a.Args.A2;
    if (IsTrue(a.Args.SetN)) e.SpawnArgN = a.Args.N;
    const bool vertical = a.Side == schedule::Top || a.Side == schedule::Bottom;
    // XRnd is a marker copied unchanged from the table, so comparing floats for equality works
    // here.
    const float pos = a.Pos == XRnd ? Rnd() * 360.0f : a.Pos;
    CreateEnemy(a.Type, a.Variant, vertical ? pos : 0.0f, vertical ? 0.0f : pos, a.Side);
}

void RunAction(const StageAction& a) {
    switch (a.Op) {
    case ActionOp::Enemy: RunEnemyAction(a); return;
    case ActionOp::Pattern:
        AddPattern(a.Type, static_cast<float>(a.Variant), static_cast<float>(a.Count),
                   static_cast<float>(a.Interval), a.A, a.B);
        return;
    case ActionOp::None: return;
    }
}

} // namespace

std::span<const ScheduleRow> StageSchedule(int32_t stage) {
    switch (stage) {
    case 0: return Stage0Schedule;
    case 1: return Stage1Schedule;
    case 2: return Stage2Schedule;
    case 3: return Stage3Schedule;
    case 4: return Stage4Schedule;
    default: return {};
    }
}

void UpdateStageTimeline() {
    StageTimeline.StageFrame += 1;
    if (IsTrue(BossState.BossPresent) || IsTrue(BossState.BossDefeated)) return;
    const int32_t frame = StageTimeline.StageFrame;
    for (const ScheduleRow& row : StageSchedule(GameFlow.StageIndex)) {
        // Unused slots hold 0, which cannot match a counter that starts at 0 and has just been
        // raised.
        if (std::find(row.Frames.begin(), row.Frames.end(), frame) == row.Frames.end()) continue;
        for (const StageAction& a : row.Actions) RunAction(a);
        return; // a frame is listed in one row only
    }
}

} // namespace md
