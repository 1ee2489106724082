// The bitmap font sheet (Font.bmp).
#pragma once

#include <optional>
#include <string>

#include "image.h"

namespace assetgen {

// Needs the system faces through fontconfig; nothing when no face can be opened.
std::optional<Image> PaintFontSheet(std::string* error);

} // namespace assetgen
