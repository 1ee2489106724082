/*
 * Turns strings into 12 x 16 cells copied from the font sheet to the back surface. DrawText places
 * each character, asks GlyphCell for its source cell and leaves the bounds checks and the copy to
 * DrawGlyph. The box functions are DrawText calls in GlyphSet10, where characters select frame
 * pieces instead of letters.
 */
#include "game/render/text.h"

#include "game/render/display.h"
#include "platform/surface.h"

namespace md {

namespace {

// Top-left of a character's cell on the font sheet; false for an unknown style.
bool GlyphCell(unsigned char c, int32_t style, int32_t& left, int32_t& top) {
    if (style == GlyphSet10) {
        const int32_t code = static_cast<int32_t>(c) - 48;
        left = GlyphWidth * (code % 16);
        top = 192 + GlyphHeight * (code / 16);
        return true;
    }
    if (style != TextStyle0 && style != TextStyle1) return false;
    int32_t code = static_cast<int32_t>(c) - 32;
    // Codes outside 32..127 fall back to cell 0, the cell of the space. For 'A' in style 1, 65 -
    // 32 = 33 gives column 1 and row 2, so left is 12 and top is 96 + 32 = 128.
    if (code < 0 || code > 95) code = 0;
    left = GlyphWidth * (code % 16);
    top = 96 * style + GlyphHeight * (code / 16);
    return true;
}

void DrawGlyph(int32_t gx, int32_t gy, int32_t left, int32_t top) {
    const platform::Surface& font = Display.FontSurface;
    platform::Surface& dst = Display.BackSurface;
    if (left < 0 || top < 0 || left + GlyphWidth > font.Width || top + GlyphHeight > font.Height) return;
    if (gx < 0 || gy < 0 || gx + GlyphWidth > dst.Width || gy + GlyphHeight > dst.Height) return;
    // Only a glyph that passed both checks widens the lit columns, which PresentFrame later
    // collects with TakeLitColumns.
    WidenLitColumns(gx, gx + GlyphWidth);
    platform::CopyRect(dst, gx, gy, font, platform::Rect{left, top, left + GlyphWidth, top + GlyphHeight},
                       true);
}

} // namespace

void DrawText(int32_t x, int32_t y, const std::string& text, int32_t style, int32_t align) {
    const int32_t n = static_cast<int32_t>(text.size());
    const int32_t offset = PlayfieldOffsetX();
    for (int32_t b = 0; b < n; ++b) {
        int32_t left = 0, top = 0;
        if (!GlyphCell(static_cast<unsigned char>(text[static_cast<std::size_t>(b)]), style, left, top))
            return;
        // Positions leave out the playfield offset until the draw call. Centred on 180, the six
        // letters of "OPTION" start at 180 - 36 = 144; right-aligned, the last glyph starts at x -
        // 12 and so ends at x.
        int32_t gx = x + GlyphWidth * b;
        if (align == AlignCentre)
            gx -= 6 * n;
        else if (align == AlignRight)
            gx = x - GlyphWidth * (n - b);
        DrawGlyph(gx + offset, y, left, top);
    }
}

void DrawTopBox() {
    DrawText(180, 0, "56666666667", GlyphSet10, AlignCentre);
    DrawText(180, 16, "48888888880", GlyphSet10, AlignCentre);
    DrawText(180, 32, "32222222221", GlyphSet10, AlignCentre);
}

void DrawBottomPanel() {
    DrawText(0, 400, "666666666666666666666666666666", GlyphSet10, AlignLeft);
    for (int32_t y : {416, 432, 448}) DrawText(0, y, "888888888888888888888888888888", GlyphSet10, AlignLeft);
    DrawText(0, 464, "222222222222222222222222222222", GlyphSet10, AlignLeft);
}

void DrawMiddleBox() {
    DrawText(180, 192, "5666666666666667", GlyphSet10, AlignCentre);
    for (int32_t y : {208, 224, 240}) DrawText(180, y, "4888888888888880", GlyphSet10, AlignCentre);
    DrawText(180, 256, "3222222222222221", GlyphSet10, AlignCentre);
}

} // namespace md
