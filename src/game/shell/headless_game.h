// The one reset of every value of the game, and a game started on a platform without a window:
// the shell is the only layer that sees them all. Tests, md-sim and the benchmarks start here.
#pragma once

#include "platform/platform.h"

namespace md {

// Every layer's values back to their start values, bottom layer first. Loaded resources (templates,
// sheets, fonts, sound buffers, the item prototype, the music binding) and the hooks stay.
void ResetAllGameValues();

struct HeadlessGameOptions {
    bool Windowed = true;    // a 360 x 480 back surface of 32 bits, else 640 x 480 of 16 bits
    bool LoadSheets = false; // the font sheet and the sprite sheets from the program's Data folder
};

// Installs `plat` (the caller's headless platform), resets every value, then sets up what start-up
// would: settings for the screen mode with both volumes 0, silent music, the display surfaces, the
// character templates, the sheets when asked, the item prototype and the game's own hooks.
void StartHeadlessGame(platform::Platform& plat, const HeadlessGameOptions& options = {});

// The display part of it alone, the game's values kept: the screen mode's setting, fresh
// surfaces and, when asked, the sheets.
void SetUpHeadlessDisplay(const HeadlessGameOptions& options);

} // namespace md
