// The set-up and release steps that start-up and shut-down take from the other subsystems.
#pragma once

#include <cstdint>

namespace md {

void ReseedRandomStep(int32_t seed);
void CreateFontsStep();
void LoadBackSurface();
void LoadFontSheet();
void ShowLoadingScreenStep();
void LoadCharacterTemplatesStep();
void LoadSpriteSheetsStep();
void PrepareMenuCursor();
void SetUpInputStep();
void SetUpSoundEffectsStep();
void ReleaseSoundEffectsStep();
void ReleaseFontsStep();

} // namespace md
