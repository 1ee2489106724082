// Software drawing surfaces: pixel buffers at 16 bits (RGB565) or 32 bits (XRGB8888) per pixel,
// with black (0) as the colour key of keyed copies.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct Surface {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 32; // 16 or 32
    bool ColourKeyed = false;
    std::vector<uint32_t> Pixels32; // used when BitsPerPixel == 32
    std::vector<uint16_t> Pixels16; // used when BitsPerPixel == 16

    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// A plain surface of the given size and depth, filled with black.
Surface CreateSurface(int width, int height, int bitsPerPixel);

// Native pixel value of a 24-bit colour with red in the low byte, at the given depth.
uint32_t MapColour(int bitsPerPixel, uint32_t bgr);
// The 24-bit colour (red in the low byte) of a native pixel value.
uint32_t UnmapColour(int bitsPerPixel, uint32_t pixel);

uint32_t GetPixel(const Surface& s, int x, int y);
void PutPixel(Surface& s, int x, int y, uint32_t pixel);

// Fills a rectangle with a native pixel value; the rectangle is clipped to the surface.
void FillRect(Surface& dst, const Rect& r, uint32_t pixel);
void FillSurface(Surface& dst, uint32_t pixel);

// Copies src's rectangle to (x, y) of dst without scaling. With keyed, source pixels of value 0
// are skipped. Both surfaces must share a depth; anything outside either surface is clipped.
void CopyRect(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, bool keyed);

// Locked pixel access: a row pointer at the surface's own depth.
struct LockedPixels {
    void* Bits = nullptr;
    int PitchBytes = 0;
    int BitsPerPixel = 0;
};
LockedPixels Lock(Surface& s);

// A range of columns [Left, Right) of a surface.
struct ColumnBand {
    int Left = 0;
    int Right = 0;
};

// Converts a whole surface to 32-bit XRGB8888 rows (for presentation and captures).
void ConvertToXrgb(const Surface& src, std::vector<uint32_t>& out);
// The same for the columns of band only (clipped to the surface): rows of band's width.
void ConvertColumnsToXrgb(const Surface& src, ColumnBand band, std::vector<uint32_t>& out);
// The same at twice the size (each pixel a 2 x 2 block): rows of twice band's width, outPitch pixels
// apart, into out, which must hold 2 x src.Height such rows.
void DoubleColumnsToXrgb(const Surface& src, ColumnBand band, uint32_t* out, int outPitch);

} // namespace platform
