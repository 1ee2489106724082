// The window: its set-up, the window-size steps and the window's events (mouse clicks and a
// close from the window frame).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace md {

struct StartupState {
    int16_t InitDone = 0;
    std::array<int32_t, 5> WindowOuterWidths{};
    std::array<int32_t, 5> WindowOuterHeights{};
    // The screen mode the command line chose for this run (1 windowed, 0 full screen), -1 none.
    int32_t ScreenModeForThisRun = -1;
    // Names of the start-up and shut-down steps as they run, when a test asks for them.
    std::vector<std::string>* StepLog = nullptr;
};

extern StartupState Startup;

void SetUpWindow();

// Windowed mode: the size step WindowSizeIndex, its caption, centred on the screen.
void ApplyWindowSize();
// A mouse button pressed in the window: 1 left (grow), 2 right (shrink), anything else.
void OnMouseDown(int button);

// Lets the window process its pending events: mouse clicks and a close from the window frame.
void DoEvents();

// The window's caption in full screen, and the start of it in a window.
inline constexpr const char* GameTitle = "MOONLITE DRIFT";

// The window caption of a size step, such as "MOONLITE DRIFT [360x480]".
std::string WindowCaption(int sizeIndex);

} // namespace md
