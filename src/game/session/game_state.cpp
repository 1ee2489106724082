/*
 * Holds several of the shared state objects and resets the session by assigning fresh ones. The
 * default member initialisers are the reset values, so a new field needs no line here but a new
 * state struct does.
 */
#include "game/session/game_state.h"

namespace md {

GameDriverState GameDriver;
BossStateValues BossState;
PacingState Pacing;
SimulatorState Simulator;
StageTimelineState StageTimeline;
SettingsState Settings;

void ResetSessionValues() {
    LoopFlags = LoopFlagsState{};
    Pacing = PacingState{};
    GameFlow = GameFlowState{};
    GameDriver = GameDriverState{};
    Player = PlayerState{};
    BossState = BossStateValues{};
    ScreenEffects = ScreenEffectsState{};
    Input = InputState{};
    ReplayStream = ReplayStreamState{};
    Simulator = SimulatorState{};
    StageTimeline = StageTimelineState{};
    Settings = SettingsState{};
}

} // namespace md
