#include "game/render/sprites.h"

#include "game/objects/checks.h"
#include "game/render/display.h"
#include "platform/surface.h"

#include <cmath>
#include <cstddef>

namespace md {

namespace {

// The sprite algorithm shared by both record types: floor of the position, the frame's cell
// (in the flash half while Flash is set), clipping against the playfield, shake in full screen.
template <typename Record> void DrawSprite(const Record& r, bool shaken) {
    if (!IdInTable(r.SheetIndex, SpriteSheetCount, "sprite sheet") || r.FramesPerRow <= 0) return;
    const std::size_t sheetIndex = static_cast<std::size_t>(r.SheetIndex);
    const platform::Surface& sheet = Display.SpriteSheets[sheetIndex];
    if (sheet.Empty()) return;
    // Far off the playfield (or not a number): nothing to draw, and no integer overflow.
    if (!(std::fabs(r.X) < 1.0e7f && std::fabs(r.Y) < 1.0e7f)) return;
    // The shake applies in full screen only.
    const PixelOffset shake = shaken && PlayfieldOffsetX() != 0 ? ScreenEffects.ShakeOffset : PixelOffset{};

    int32_t dx = static_cast<int32_t>(std::floor(r.X));
    int32_t dy = static_cast<int32_t>(std::floor(r.Y)) + shake.Y;

    const int32_t column = r.Frame % r.FramesPerRow, row = r.Frame / r.FramesPerRow;
    platform::Rect src;
    src.Left = r.SrcX + r.Width * column;
    src.Top = r.SrcY + r.Height * row;
    if (r.Flash != 0) src.Top += Display.SheetHeights[sheetIndex];
    src.Right = src.Left + r.Width;
    src.Bottom = src.Top + r.Height;

    DrawClippedToPlayfield(sheet, src, dx, dy, shake.X);
}

} // namespace

void DrawClippedToPlayfield(const platform::Surface& sheet, platform::Rect src, int32_t dx, int32_t dy,
                            int32_t shakeX) {
    const int32_t width = src.Right - src.Left, height = src.Bottom - src.Top;
    if (dx < 0) {
        src.Left -= dx;
        dx = 0;
    } else if (dx + width > PlayfieldWidth) {
        src.Right -= dx + width - PlayfieldWidth;
    }
    if (dy < 0) {
        src.Top -= dy;
        dy = 0;
    } else if (dy + height > PlayfieldHeight) {
        src.Bottom -= dy + height - PlayfieldHeight;
    }
    if (src.Right <= src.Left || src.Bottom <= src.Top) return;
    if (src.Left < 0 || src.Top < 0 || src.Right > sheet.Width || src.Bottom > sheet.Height) return;
    platform::CopyRect(Display.BackSurface, dx + PlayfieldOffsetX() + shakeX, dy, sheet, src, true);
}

void DrawShipSprite(const ShipRecord& ship) {
    DrawSprite(ship, true);
}
void DrawCharacterSprite(const CharacterRecord& rec) {
    DrawSprite(rec, true);
}
void DrawUnshakenSprite(const CharacterRecord& rec) {
    DrawSprite(rec, false);
}

} // namespace md
