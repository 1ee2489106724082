#include "game/shell/startup_steps.h"

#include "game/render/display.h"
#include "platform/platform.h"

namespace md {

// Steps whose subsystems are not built yet do nothing; each names what it will do.

void ReseedRandomStep(int32_t seed) {} // the game's random generator

void CreateFontsStep() {} // the three menu, title and game-over fonts

void LoadBackSurface() {
    Display.BackSurface = platform::CreateSurface(360, 480, 32);
}

void LoadFontSheet() {} // "Font.bmp"

void ShowLoadingScreenStep() {} // "NOW LOADING..."

void LoadCharacterTemplatesStep() {}

void LoadSpriteSheets() {}

void PrepareMenuCursor() {}

void SetUpInputStep() {}

void SetUpSoundEffectsStep() {}

void ReleaseInputStep() {}

void ReleaseSoundEffectsStep() {}

} // namespace md
