#include "game/session/game_state.h"

#include "game/objects/pools.h"

namespace md {

GameDriverState GameDriver;
BossStateValues BossState;
PacingState Pacing;
SimulatorState Simulator;
StageTimelineState StageTimeline;

void ResetGameState() {
    LoopFlags = LoopFlagsState{};
    Pacing = PacingState{};
    GameFlow = GameFlowState{};
    GameDriver = GameDriverState{};
    Player = PlayerState{};
    Pools = PoolState{};
    BossState = BossStateValues{};
    ScreenEffects = ScreenEffectsState{};
    Input = InputState{};
    ReplayStream = ReplayStreamState{};
    Simulator = SimulatorState{};
    StageTimeline = StageTimelineState{};
}

} // namespace md
