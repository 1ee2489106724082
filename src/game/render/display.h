// The drawing surfaces: the frame being composed, the font sheet and the sprite sheets.
#pragma once

#include "game/session/screen_effects.h" // PixelOffset
#include "platform/surface.h"

#include <array>
#include <cstdint>

namespace md {

inline constexpr int SpriteSheetCount = 17;

struct DisplayState {
    platform::Surface BackSurface; // 360 x 480 in a window, 640 x 480 in full screen
    platform::Surface FontSurface;
    std::array<platform::Surface, SpriteSheetCount> SpriteSheets;
    std::array<int32_t, SpriteSheetCount> SheetHeights{};
    int32_t DisplayBitsPerPixel = 32;
    platform::Rect PlayfieldRect{0, 0, 360, 480};
    platform::ColumnBand Widened; // columns lit this frame outside the usual band (none when empty)
};

extern DisplayState Display;

// Column of the playfield on BackSurface: 140 in full screen, 0 in a window.
int PlayfieldOffsetX();

// The columns of BackSurface a frame may light, the only ones presented: the whole surface in a
// window; in full screen the playfield and its border bars both where the shake puts them and
// where it does not (texts and boxes do not shake), plus whatever this frame widened it by.
platform::ColumnBand LitColumns();
// Drawing outside the playfield (texts in the margins, any full-width screen) says so here, for
// the frame being drawn; the text primitives do it themselves.
void WidenLitColumns(int32_t left, int32_t right);
// LitColumns, and the frame's widening is over.
platform::ColumnBand TakeLitColumns();

} // namespace md

namespace md {

// Black surface and, in full screen, the white border bars either side of the playfield.
void ClearDrawingSurface();

} // namespace md
