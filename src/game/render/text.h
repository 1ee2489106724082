// Bitmap-font text and the framed boxes of the menu screens, drawn from FontSurface in 12 x 16
// cells onto BackSurface.
#pragma once

#include <cstdint>
#include <string>

namespace md {

inline constexpr int32_t GlyphWidth = 12;
inline constexpr int32_t GlyphHeight = 16;

// Text styles: 0 and 1 the two alphabets (codes 32..127), 10 the glyph set addressed from "0"
// (box pieces, highlight bar, icons).
inline constexpr int32_t TextStyle0 = 0;
inline constexpr int32_t TextStyle1 = 1;
inline constexpr int32_t GlyphSet10 = 10;

// Alignments: the text starts at x, is centred on x, or ends at x.
inline constexpr int32_t AlignLeft = 0;
inline constexpr int32_t AlignCentre = 1;
inline constexpr int32_t AlignRight = 2;

// One byte is one character. No clipping: a glyph not wholly on BackSurface is skipped.
void DrawText(int32_t x, int32_t y, const std::string& text, int32_t style, int32_t align);

void DrawTopBox();
void DrawBottomPanel();
void DrawMiddleBox();

} // namespace md
