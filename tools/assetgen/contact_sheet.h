// Contact sheets: every generated image at twice its size on a labelled cell grid, as PNG, so the
// art can be reviewed at a glance.
#pragma once

#include <string>
#include <vector>

#include "assets.h"
#include "image.h"

namespace assetgen {

constexpr int ContactZoom = 2;
constexpr int ContactHeader = 28; // rows above the zoomed picture for its title and legend

// The zoomed picture of a sheet with its cell grid and template ids; sheetFile names a
// Graphics file ("MS_00.bmp", "Font.bmp", ...).
Image PaintContactSheet(const std::string& sheetFile, const Image& sheet);

// One PNG per sheet and one for the font ("MS_00.png", ..., "Font.png"), from the generated
// Graphics files; "D.bmp" is left out (its content is never shown). Empty with a reason in
// *error when a Graphics file cannot be read.
std::vector<Asset> ContactSheets(const std::vector<Asset>& generated, std::string* error);

// Draws text in the contact sheets' own 3 x 5 pixel font, each font pixel scale x scale; upper
// case, digits and a few signs (others are left blank). Returns the width drawn.
int DrawTinyText(Image& img, int x, int y, const std::string& text, uint32_t colour, int scale);
int TinyTextWidth(const std::string& text, int scale);

} // namespace assetgen
