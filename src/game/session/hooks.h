// Calls from a frame step up into a screen loop or a stage change: the pause screen from the
// input step, the game-over screen from the player's update and the stage flow, the stage
// jumps of a replay and its take-over by the player, and the ranking screen's name entry after a
// live game that ranks. The shell installs the real ones at start-up; tests install their own.
#pragma once

namespace md {

struct GameHookTable {
    void (*PauseLoop)() = nullptr;
    void (*GameOverLoop)() = nullptr;
    void (*ReplayNextStage)() = nullptr;
    void (*ReplayPrevStage)() = nullptr;
    void (*NameEntryLoop)() = nullptr;
    void (*TakeOverReplay)() = nullptr;
};

extern GameHookTable GameHooks;

// Calls a hook; a hook that was never installed is a fault of the program and fatal.
void CallHook(void (*hook)(), const char* name);

inline void OpenPauseScreen() {
    CallHook(GameHooks.PauseLoop, "PauseLoop");
}
inline void OpenGameOverScreen() {
    CallHook(GameHooks.GameOverLoop, "GameOverLoop");
}
inline void JumpToNextReplayStage() {
    CallHook(GameHooks.ReplayNextStage, "ReplayNextStage");
}
inline void JumpToPrevReplayStage() {
    CallHook(GameHooks.ReplayPrevStage, "ReplayPrevStage");
}
inline void OpenNameEntry() {
    CallHook(GameHooks.NameEntryLoop, "NameEntryLoop");
}
inline void TakeOverReplay() {
    CallHook(GameHooks.TakeOverReplay, "TakeOverReplay");
}

} // namespace md
