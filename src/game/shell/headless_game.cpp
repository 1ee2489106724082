/*
 * Puts the values of all layers back to their start and brings up a game that needs no window.
 * StartHeadlessGame installs the platform first, resets, and only then sets volumes, music,
 * templates and display, so the reset cannot undo them. SetUpHeadlessDisplay can also be called
 * alone to change the screen mode.
 */
#include "game/shell/headless_game.h"

#include "game/audio/audio_values.h"
#include "game/audio/music.h"
#include "game/collisions/collision_values.h"
#include "game/items/items.h"
#include "game/objects/object_values.h"
#include "game/objects/pools.h"
#include "game/persistence/persistence_values.h"
#include "game/player/actor_values.h"
#include "game/render/display.h"
#include "game/render/images.h"
#include "game/render/render_values.h"
#include "game/runtime/runtime_values.h"
#include "game/screens/screen_values.h"
#include "game/session/game_state.h"
#include "game/session/settings_state.h"
#include "game/shell/game_hooks.h"

namespace md {

void ResetAllGameValues() {
    ResetObjectValues();
    ResetSessionValues();
    ResetPersistenceValues();
    ResetAudioValues();
    ResetActorValues();
    ResetCollisionValues();
    ResetRenderValues();
    ResetRuntimeValues();
    ResetScreenValues();
}

void SetUpHeadlessDisplay(const HeadlessGameOptions& options) {
    Settings.Windowed = options.Windowed ? 1 : 0;
    // Replacing the whole state drops a FontSurface loaded before, so the font is there afterwards
    // only when LoadSheets is set. The depth is set after this, as the new back surface takes it.
    Display = DisplayState{};
    Display.DisplayBitsPerPixel = options.Windowed ? 32 : 16;
    Display.BackSurface =
        platform::CreateSurface(options.Windowed ? 360 : 640, 480, Display.DisplayBitsPerPixel);
    if (options.LoadSheets) {
        LoadImageSurface(Display.FontSurface, "Font.bmp", 256, 272, 0);
        LoadSpriteSheets();
    }
}

void StartHeadlessGame(platform::Platform& plat, const HeadlessGameOptions& options) {
    platform::InstallPlatform(&plat);
    ResetAllGameValues();
    Settings.BgmVolume = 0;
    Settings.SeVolume = 0;
    UseSilentMusic();
    LoadCharacterTemplates();
    SetUpHeadlessDisplay(options);
    BuildItemPrototype();
    InstallGameHooks();
}

} // namespace md
