#include "game/render/display.h"

#include "game/persistence/settings.h"

namespace md {

DisplayState Display;

int PlayfieldOffsetX() {
    return Settings.Windowed != 0 ? 0 : 140;
}

} // namespace md

namespace md {

void ClearDrawingSurface() {
    platform::Surface& s = Display.BackSurface;
    platform::FillSurface(s, 0);
    if (Settings.Windowed != 0) return;
    const uint32_t white = platform::MapColour(s.BitsPerPixel, 0xFFFFFF);
    platform::FillRect(s, platform::Rect{136, 0, 140, 480}, white);
    platform::FillRect(s, platform::Rect{500, 0, 504, 480}, white);
}

} // namespace md
