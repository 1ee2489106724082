/*
 * Moves a replay one stage forward or back by changing Lap and StageIndex in place, then begins
 * that stage with InitStage. In a game of all stages the step carries over into the neighbouring
 * lap; in a game started at a single stage StageIndex stays and only the lap changes. Both
 * directions wrap round at the ends of the recording.
 */
#include "game/flow/game_driver.h"

#include "game/session/game_driver_state.h"
#include "game/session/game_flow.h"

namespace md {

namespace {

bool FullGame() {
    return GameFlow.StartStage < 0;
}

} // namespace

// The stages jumped among run from the first recorded lap's first stage to the last one reached.
void ReplayNextStage() {
    GameFlowState& g = GameFlow;
    const int32_t firstLap = GameDriver.ReplayFirstLap;
    const int32_t lastLap = ReplayEntry().Lap, lastStage = ReplayEntry().StageIndex;
    if (FullGame()) {
        if (g.StageIndex >= lastStage && g.Lap >= lastLap) {
            g.Lap = firstLap;
            g.StageIndex = 0;
        } else {
            g.StageIndex += 1;
            // With LastStageIndex 5, stage 5 of lap 0 steps to 6 and becomes stage 0 of lap 1.
            if (g.StageIndex > g.LastStageIndex) {
                g.StageIndex = 0;
                g.Lap += 1;
            }
        }
    } else {
        // For laps 0 to 2 the order is 0, 1, 2, 0.
        g.Lap = g.Lap < lastLap ? g.Lap + 1 : firstLap;
    }
    InitStage();
}

void ReplayPrevStage() {
    GameFlowState& g = GameFlow;
    const int32_t firstLap = GameDriver.ReplayFirstLap;
    const int32_t lastLap = ReplayEntry().Lap, lastStage = ReplayEntry().StageIndex;
    if (FullGame()) {
        if (g.StageIndex <= 0 && g.Lap <= firstLap) {
            g.Lap = lastLap;
            g.StageIndex = lastStage;
        } else {
            g.StageIndex -= 1;
            if (g.StageIndex < 0) {
                g.Lap -= 1;
                g.StageIndex = g.Lap == 0 ? g.LastStageIndex : lastStage;
            }
        }
    } else {
        g.Lap = g.Lap > firstLap ? g.Lap - 1 : lastLap;
    }
    InitStage();
}

} // namespace md
