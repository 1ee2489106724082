/*
 * Wraps set-up and release work of the input, sound, text, image and item code in plain functions
 * that take no arguments, the random seed apart. They check no order of their own: the caller must
 * run them in a workable one, for instance create the fonts before releasing them.
 */
#include "game/shell/startup_steps.h"

#include "game/audio/sound_effects.h"
#include "game/input/devices.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/player/items.h"
#include "game/render/cursor.h"
#include "game/render/display.h"
#include "game/render/gdi_text.h"
#include "game/render/images.h"
#include "game/render/present.h"
#include "platform/platform.h"

namespace md {

void ReseedRandomStep(int32_t seed) {
    ReseedRandom(seed);
}

void CreateFontsStep() {
    CreateGameFonts();
}

// Its content does not matter: every frame clears it.
void LoadBackSurface() {
    LoadImageSurface(Display.BackSurface, "D.bmp", 360, 480, 1);
}

void LoadFontSheet() {
    LoadImageSurface(Display.FontSurface, "Font.bmp", 256, 272, 0);
}

void ShowLoadingScreenStep() {
    ShowLoadingScreen();
}

void LoadCharacterTemplatesStep() {
    LoadCharacterTemplates();
}

void LoadSpriteSheetsStep() {
    LoadSpriteSheets();
}

// The menu cursor is the spinning star of the items.
void PrepareMenuCursor() {
    // The prototype has to be built before the cursor takes its value.
    BuildItemPrototype();
    Cursor.MenuCursor = Items.ItemPrototype;
}

void SetUpInputStep() {
    SetUpInput();
}

void SetUpSoundEffectsStep() {
    SetUpSoundEffects();
}

void ReleaseSoundEffectsStep() {
    ReleaseSoundEffects();
}

void ReleaseFontsStep() {
    ReleaseGameFonts();
}

} // namespace md
