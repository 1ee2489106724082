// The program's desktop icon: the ship climbing past a crescent moon on a night sky.
#pragma once

#include <vector>

#include "assets.h"
#include "image.h"

namespace assetgen {

inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

Image PaintIcon(int size);
// The icon in every size as hicolor/NxN/apps/moonlite-drift.png.
std::vector<Asset> IconFiles();

} // namespace assetgen
