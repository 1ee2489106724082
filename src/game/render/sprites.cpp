#include "game/render/sprites.h"

#include "game/render/display.h"

#include <cmath>
#include <cstddef>

namespace md {

namespace {

// The colour-keyed copy of one clipped cell, written as a select in blocks of eight so the
// compiler can vectorise the rows. Clips against the destination like platform::CopyRect.
template <typename Pixel>
void CopyKeyed(Pixel* dst, int dstWidth, int dstHeight, const Pixel* src, int srcWidth, int x, int y,
               const platform::Rect& r) {
    int sx = r.Left, sy = r.Top, w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (x < 0) {
        sx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        sy -= y;
        h += y;
        y = 0;
    }
    if (x + w > dstWidth) w = dstWidth - x;
    if (y + h > dstHeight) h = dstHeight - y;
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        Pixel* d = dst + static_cast<std::ptrdiff_t>(y + row) * dstWidth + x;
        const Pixel* s = src + static_cast<std::ptrdiff_t>(sy + row) * srcWidth + sx;
        int i = 0;
        for (; i + 8 <= w; i += 8)
            for (int k = i; k < i + 8; ++k) d[k] = s[k] != 0 ? s[k] : d[k];
        for (; i < w; ++i) d[i] = s[i] != 0 ? s[i] : d[i];
    }
}

void CopyKeyed(platform::Surface& dst, int x, int y, const platform::Surface& src, const platform::Rect& r) {
    if (dst.BitsPerPixel != src.BitsPerPixel) return;
    if (dst.BitsPerPixel == 16)
        CopyKeyed(dst.Pixels16.data(), dst.Width, dst.Height, src.Pixels16.data(), src.Width, x, y, r);
    else
        CopyKeyed(dst.Pixels32.data(), dst.Width, dst.Height, src.Pixels32.data(), src.Width, x, y, r);
}

// The sprite algorithm shared by both record types: floor of the position, the frame's cell
// (in the flash half while Flash is set), clipping against the playfield, shake in full screen.
template <typename Record> void DrawSprite(const Record& r) {
    if (r.SheetIndex < 0 || r.SheetIndex >= SpriteSheetCount || r.FramesPerRow <= 0) return;
    const std::size_t sheetIndex = static_cast<std::size_t>(r.SheetIndex);
    const platform::Surface& sheet = Display.SpriteSheets[sheetIndex];
    if (sheet.Empty()) return;
    const bool fullScreen = PlayfieldOffsetX() != 0;

    int32_t dx = static_cast<int32_t>(std::floor(r.X));
    int32_t dy = static_cast<int32_t>(std::floor(r.Y));
    if (fullScreen) dy += Display.ShakeOffset.Y;

    const int32_t column = r.Frame % r.FramesPerRow, row = r.Frame / r.FramesPerRow;
    platform::Rect src;
    src.Left = r.SrcX + r.Width * column;
    src.Top = r.SrcY + r.Height * row;
    if (r.Flash != 0) src.Top += Display.SheetHeights[sheetIndex];
    src.Right = src.Left + r.Width;
    src.Bottom = src.Top + r.Height;

    if (dx < 0) {
        src.Left -= dx;
        dx = 0;
    } else if (dx + r.Width > PlayfieldWidth) {
        src.Right -= dx + r.Width - PlayfieldWidth;
    }
    if (dy < 0) {
        src.Top -= dy;
        dy = 0;
    } else if (dy + r.Height > PlayfieldHeight) {
        src.Bottom -= dy + r.Height - PlayfieldHeight;
    }
    if (src.Right <= src.Left || src.Bottom <= src.Top) return;
    if (src.Left < 0 || src.Top < 0 || src.Right > sheet.Width || src.Bottom > sheet.Height) return;

    const int32_t x = fullScreen ? dx + PlayfieldOffsetX() + Display.ShakeOffset.X : dx;
    CopyKeyed(Display.BackSurface, x, dy, sheet, src);
}

} // namespace

void DrawShipSprite(const ShipRecord& ship) {
    DrawSprite(ship);
}
void DrawCharacterSprite(const CharacterRecord& rec) {
    DrawSprite(rec);
}

} // namespace md
