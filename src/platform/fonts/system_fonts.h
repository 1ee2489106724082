// Text drawn in the system's fonts onto our software surfaces, with a transparent background.
// Families are resolved through fontconfig; sizes are the em height in pixels.
#pragma once

#include "platform/surface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The font file fontconfig chooses for a family (another family's when it lacks this one, whose
// name goes to matchedFamily); empty when fontconfig has nothing. embolden is set when bold was
// asked for and the chosen face has no bold weight, so it is to be drawn with synthetic bold.
std::string ResolveFontFile(const std::string& family, bool bold, std::string* matchedFamily = nullptr,
                            bool* embolden = nullptr);

// Opens a font; its handle, or -1 when the family cannot be resolved or the file not opened. A
// bold font whose face has no bold weight is emboldened.
int OpenSystemFont(const std::string& family, int pixelSize, bool bold);
// Closes every open font (their handles become invalid).
void CloseSystemFonts();

// Draws UTF-8 text with the top-left of its line at (x, y) in the colour bgr (red in the low
// byte), blended onto dst; only the glyphs' own pixels change, all of them left of x + *width
// when width is given. False on any failure. Lines are
// kept as rendered (by font, text and colour) for the draws after, the least recently drawn
// dropped beyond SystemTextKeptBytesLimit; closing the fonts drops them all.
bool DrawSystemText(Surface& dst, int x, int y, const std::string& utf8, uint32_t bgr, int font,
                    int* width = nullptr);
constexpr size_t SystemTextKeptBytesLimit = size_t{4} << 20;
// The bytes of rendered lines kept now.
size_t SystemTextKeptBytesForTests();
// The width in pixels of a line of UTF-8 text, as DrawSystemText advances over it; -1 on failure.
int SystemTextWidth(const std::string& utf8, int font);

} // namespace platform
