#include "game/flow/game_driver.h"

#include "game/session/game_flow.h"

namespace md {

namespace {

bool FullGame() {
    return GameFlow.StartStage < 0;
}

} // namespace

void ReplayNextStage() {
    GameFlowState& g = GameFlow;
    const int32_t lastLap = ReplayEntry().Lap, lastStage = ReplayEntry().StageIndex;
    if (FullGame()) {
        if (g.StageIndex >= lastStage && g.Lap >= lastLap) {
            g.Lap = 0;
            g.StageIndex = 0;
        } else {
            g.StageIndex += 1;
            if (g.StageIndex > g.LastStageIndex) {
                g.StageIndex = 0;
                g.Lap += 1;
            }
        }
    } else {
        g.Lap = g.Lap < lastLap ? 1 : 0;
    }
    InitStage();
}

void ReplayPrevStage() {
    GameFlowState& g = GameFlow;
    const int32_t lastLap = ReplayEntry().Lap, lastStage = ReplayEntry().StageIndex;
    if (FullGame()) {
        if (g.StageIndex <= 0 && g.Lap <= 0) {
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
        g.Lap = g.Lap > 0 ? 0 : lastLap;
    }
    InitStage();
}

} // namespace md
