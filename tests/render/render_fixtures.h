// Test helpers: a display in either screen mode, and sheets whose pixels name their own place.
#pragma once

#include "game/persistence/settings.h"
#include "game/render/display.h"
#include "platform/surface.h"

#include <cstdint>

namespace rendertest {

// Windowed: a 360 x 480 surface at 32 bits; full screen: 640 x 480 at 16 bits.
inline void UseScreenMode(bool windowed) {
    md::Settings.Windowed = windowed ? 1 : 0;
    md::Display = md::DisplayState{};
    md::Display.DisplayBitsPerPixel = windowed ? 32 : 16;
    md::Display.BackSurface = platform::CreateSurface(windowed ? 360 : 640, 480, windowed ? 32 : 16);
}

// The 32-bit pixel of a coordinate sheet: x + 1 in the low 12 bits, y + 1 above (never 0).
constexpr uint32_t CoordinatePixel(int x, int y) {
    return (static_cast<uint32_t>(y + 1) << 12) | static_cast<uint32_t>(x + 1);
}

inline platform::Surface CoordinateSheet(int width, int height) {
    platform::Surface s = platform::CreateSurface(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) platform::PutPixel(s, x, y, CoordinatePixel(x, y));
    s.ColourKeyed = true;
    return s;
}

} // namespace rendertest
