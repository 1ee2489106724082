/*
 * Works out which columns of the back surface a frame may have lit, and clears that surface for
 * screens that start from black. Drawing code widens the band while the frame is built;
 * TakeLitColumns then reads it and empties the widening, so one frame's margin text does not widen
 * the next.
 */
#include "game/render/display.h"

#include "game/session/settings_state.h"

#include <algorithm>

namespace md {

DisplayState Display;

int PlayfieldOffsetX() {
    return Settings.Windowed != 0 ? 0 : 140;
}

platform::ColumnBand LitColumns() {
    const int width = Display.BackSurface.Width;
    if (Settings.Windowed != 0) return platform::ColumnBand{0, width};
    const int32_t sx = ScreenEffects.ShakeOffset.X;
    // Covers the bars both shaken and unshaken: a shake of -6 gives 130 to 504, a shake of +6
    // gives 136 to 510.
    platform::ColumnBand band{136 + std::min(sx, 0), 504 + std::max(sx, 0)};
    const platform::ColumnBand& more = Display.Widened;
    if (more.Right > more.Left) {
        band.Left = std::min(band.Left, more.Left);
        band.Right = std::max(band.Right, more.Right);
    }
    return platform::ColumnBand{std::clamp(band.Left, 0, width), std::clamp(band.Right, 0, width)};
}

void WidenLitColumns(int32_t left, int32_t right) {
    if (right <= left) return;
    platform::ColumnBand& more = Display.Widened;
    // An empty band is replaced, not merged, or its meaningless edges would take part in the
    // minimum and maximum.
    if (more.Right <= more.Left) {
        more = platform::ColumnBand{left, right};
        return;
    }
    more.Left = std::min(more.Left, left);
    more.Right = std::max(more.Right, right);
}

platform::ColumnBand TakeLitColumns() {
    const platform::ColumnBand band = LitColumns();
    Display.Widened = platform::ColumnBand{};
    return band;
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
