/*
 * Opens the display and fills its surfaces, or empties them and closes it again. Both functions
 * also run in the middle of a game, when PresentFrame rebuilds a lost full-screen display, so
 * neither may count on running just once.
 */
#include "game/runtime/display_setup.h"

#include "game/objects/pools.h"
#include "game/render/display.h"
#include "game/render/images.h"
#include "game/runtime/present.h"
#include "game/session/settings_state.h"
#include "platform/platform.h"

namespace md {

namespace {

platform::Platform& P() {
    return platform::Plat();
}

} // namespace

void SetUpDisplay() {
    const bool windowed = Settings.Windowed != 0;
    P().OpenDisplay(windowed ? platform::DisplayMode::Windowed : platform::DisplayMode::FullScreen);
    // The depth is read after opening because the full-screen back surface is created with it.
    Display.DisplayBitsPerPixel = P().DisplayBitsPerPixel();
    if (windowed)
        LoadImageSurface(Display.BackSurface, "D.bmp", 360, 480, 1); // its content never shows
    else
        Display.BackSurface = platform::CreateSurface(640, 480, Display.DisplayBitsPerPixel);
    Display.BackSurface.ColourKeyed = false;
    // The font has to be loaded before ShowLoadingScreen, which draws its message with it; the
    // sheets follow while that message is up.
    LoadImageSurface(Display.FontSurface, "Font.bmp", 256, 272, 0);
    ShowLoadingScreen();
    LoadCharacterTemplates();
    LoadSpriteSheets();
}

void ReleaseDisplay() {
    P().EnableScreenSaver();
    P().PumpEvents();
    for (platform::Surface& sheet : Display.SpriteSheets) sheet = platform::Surface{};
    Display.FontSurface = platform::Surface{};
    Display.BackSurface = platform::Surface{};
    P().CloseDisplay();
}

} // namespace md
