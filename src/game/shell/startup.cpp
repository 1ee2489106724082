/*
 * Runs the program from start to end in one fixed sequence: window, settings, display, cursor,
 * input and sound come up, the main loop runs until a quit, then resources are released, settings
 * are written and the window goes last. Each logged name is pushed just before its step, so the
 * last entry of a log is the step that was reached.
 */
#include "game/shell/startup.h"

#include "game/audio/music.h"
#include "game/audio/sound_effects.h"
#include "game/input/devices.h"
#include "game/items/items.h"
#include "game/persistence/settings.h"
#include "game/render/cursor.h"
#include "game/render/gdi_text.h"
#include "game/runtime/display_setup.h"
#include "game/runtime/window.h"
#include "game/session/game_flow.h"
#include "game/shell/game_hooks.h"
#include "game/shell/main_loop.h"
#include "platform/platform.h"

namespace md {

namespace {

constexpr int ClientWidth = 360;
constexpr int ClientHeight = 480;

void Step(const char* name) {
    if (Startup.StepLog) Startup.StepLog->push_back(name);
}

platform::Platform& P() {
    return platform::Plat();
}

} // namespace

void Main() {
    PrepareMusicEnvironment();
    InstallGameHooks();
    GameFlow.StageIndex = 0;
    // Stage indexes run from 0 to 4, matching the five schedules StageSchedule knows.
    GameFlow.LastStageIndex = 4;
    GameFlow.Lap = 0;
    GameFlow.LastLapIndex = 1;
    Step("CreateWindow");
    P().CreateMainWindow(ClientWidth, ClientHeight);
    P().SetCaption(GameTitle);
    Step("LoadSettings");
    LoadSettings();
    Step("SetUpWindow");
    SetUpWindow();
    Step("SetUpDisplay");
    SetUpDisplay();
    Step("PrepareMenuCursor");
    PrepareMenuCursor();
    Step("SetUpInput");
    SetUpInput();
    Step("SetUpSoundEffects");
    SetUpSoundEffects();
    Startup.InitDone = True16;
    Step("MainLoop");
    MainLoop();
    Step("ShutDown");
    ShutDown();
    Step("SaveSettings");
    // Saving after the loop writes the settings as they stand at the quit.
    SaveSettings();
    Step("DestroyWindow");
    P().DestroyMainWindow();
}

void PrepareMenuCursor() {
    // Built first, because the assignment takes the prototype as it is at that moment.
    BuildItemPrototype();
    Cursor.MenuCursor = Items.ItemPrototype; // the spinning star of the items
}

void ShutDown() {
    P().ShowMouseCursor(true);
    ReleaseDisplay();
    // The keyboard and the joystick are the platform's: nothing of the input to release here.
    ReleaseSoundEffects();
    ReleaseGameFonts();
}

} // namespace md
