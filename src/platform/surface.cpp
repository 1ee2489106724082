/*
 * Creates pixel surfaces and fills, copies, reads and converts them in software. A surface keeps
 * its pixels in one of two vectors, chosen by its depth, as tightly packed rows from the top, so
 * pixel (x, y) sits at index y * Width + x. The drawing functions take native pixel values, which
 * MapColour makes from a colour, and clip before they touch memory; the row helpers behind them do
 * no checks of their own. The conversions at the end turn either depth into 32-bit rows for
 * display.
 */
#include "platform/surface.h"

#include "platform/pixel_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

Surface CreateSurface(int width, int height, int bitsPerPixel) {
    Surface s;
    s.Width = std::max(0, width);
    s.Height = std::max(0, height);
    // Any depth other than 16 becomes 32, so later code need only tell the two apart.
    s.BitsPerPixel = bitsPerPixel == 16 ? 16 : 32;
    const size_t n = static_cast<size_t>(s.Width) * static_cast<size_t>(s.Height);
    if (s.BitsPerPixel == 16)
        s.Pixels16.assign(n, 0);
    else
        s.Pixels32.assign(n, 0);
    return s;
}

uint32_t MapColour(int bitsPerPixel, uint32_t bgr) {
    const uint32_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    // Keeps the top 5, 6 and 5 bits: pure red 0x0000FF becomes 0xF800 here, and 0xFF0000 at 32
    // bits.
    if (bitsPerPixel == 16) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    return (r << 16) | (g << 8) | b;
}

uint32_t UnmapColour(int bitsPerPixel, uint32_t pixel) {
    uint32_t r, g, b;
    if (bitsPerPixel == 16) {
        r = (pixel >> 11) & 0x1F;
        g = (pixel >> 5) & 0x3F;
        b = pixel & 0x1F;
        // The top bits are repeated in the low ones so that full intensity survives: 31 gives 248
        // | 7 = 255, where a plain shift would stop at 248.
        r = (r << 3) | (r >> 2);
        g = (g << 2) | (g >> 4);
        b = (b << 3) | (b >> 2);
    } else {
        r = (pixel >> 16) & 0xFF;
        g = (pixel >> 8) & 0xFF;
        b = pixel & 0xFF;
    }
    return r | (g << 8) | (b << 16);
}

uint32_t GetPixel(const Surface& s, int x, int y) {
    // Outside the surface the answer is 0, which can't be told from a black pixel.
    if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return 0;
    const size_t i = static_cast<size_t>(y) * s.Width + x;
    return s.BitsPerPixel == 16 ? s.Pixels16[i] : s.Pixels32[i];
}

void PutPixel(Surface& s, int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return;
    const size_t i = static_cast<size_t>(y) * s.Width + x;
    if (s.BitsPerPixel == 16)
        s.Pixels16[i] = static_cast<uint16_t>(pixel);
    else
        s.Pixels32[i] = pixel;
}

namespace {

// A fill of rows. A value whose bytes are all equal (black, white) is a memset; any other is
// written in blocks of 32 bytes copied from a pattern, which the compiler turns into vector stores.
template <typename Pixel> void FillRows(Pixel* bits, int width, const Rect& r, Pixel value) {
    constexpr int Block = 32 / sizeof(Pixel);
    Pixel pattern[Block];
    std::fill(pattern, pattern + Block, value);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pattern);
    const bool bytewise =
        std::all_of(bytes, bytes + sizeof(Pixel), [&](unsigned char b) { return b == bytes[0]; });
    const auto fill = [&](Pixel* d, int n) {
        if (bytewise) {
            std::memset(d, bytes[0], static_cast<size_t>(n) * sizeof(Pixel));
            return;
        }
        int i = 0;
        // Whole blocks first, then the rest singly: 20 pixels of 32 bits are two blocks of 8 and 4
        // single writes.
        for (; i + Block <= n; i += Block) std::memcpy(d + i, pattern, sizeof pattern);
        for (; i < n; ++i) d[i] = value;
    };
    // Rows have no padding between them, so a full-width rectangle can be filled in a single call.
    if (r.Left == 0 && r.Right == width) { // whole rows are one run
        fill(bits + r.Top * width, (r.Bottom - r.Top) * width);
        return;
    }
    for (int y = r.Top; y < r.Bottom; ++y) fill(bits + y * width + r.Left, r.Right - r.Left);
}

template <typename Pixel>
void CopyRows(Pixel* dst, int dstWidth, const Pixel* src, int srcWidth, int dx, int dy, int sx, int sy, int w,
              int h, bool keyed) {
    Pixel* d = dst + dy * dstWidth + dx;
    const Pixel* s = src + sy * srcWidth + sx;
    if (keyed) return CopyKeyedRows(d, dstWidth, s, srcWidth, w, h);
    for (int row = 0; row < h; ++row, d += dstWidth, s += srcWidth) std::copy(s, s + w, d);
}

} // namespace

void FillRect(Surface& dst, const Rect& r, uint32_t pixel) {
    Rect c{std::max(0, r.Left), std::max(0, r.Top), std::min(dst.Width, r.Right),
           std::min(dst.Height, r.Bottom)};
    // FillRows relies on this: a negative width or height would turn into a huge memset length.
    if (c.Left >= c.Right || c.Top >= c.Bottom) return;
    if (dst.BitsPerPixel == 16)
        FillRows<uint16_t>(dst.Pixels16.data(), dst.Width, c, static_cast<uint16_t>(pixel));
    else
        FillRows<uint32_t>(dst.Pixels32.data(), dst.Width, c, pixel);
}

void FillSurface(Surface& dst, uint32_t pixel) {
    FillRect(dst, Rect{0, 0, dst.Width, dst.Height}, pixel);
}

void CopyRect(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, bool keyed) {
    // The depths must match because each surface fills only the vector of its own depth.
    if (dst.BitsPerPixel != src.BitsPerPixel) return;
    int sx = std::max(0, srcRect.Left), sy = std::max(0, srcRect.Top);
    int ex = std::min(src.Width, srcRect.Right), ey = std::min(src.Height, srcRect.Bottom);
    // Whatever was cut off the source's left or top moves the target by as much: Left = -2 with x
    // = 5 starts at source column 0 and target column 7.
    int dx = x + (sx - srcRect.Left), dy = y + (sy - srcRect.Top);
    // A target left of the surface skips source columns instead: dx = -3 moves sx on by 3 and
    // starts at column 0.
    if (dx < 0) {
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        dy = 0;
    }
    const int w = std::min(ex - sx, dst.Width - dx);
    const int h = std::min(ey - sy, dst.Height - dy);
    if (w <= 0 || h <= 0) return;
    if (dst.BitsPerPixel == 16)
        CopyRows(dst.Pixels16.data(), dst.Width, src.Pixels16.data(), src.Width, dx, dy, sx, sy, w, h, keyed);
    else
        CopyRows(dst.Pixels32.data(), dst.Width, src.Pixels32.data(), src.Width, dx, dy, sx, sy, w, h, keyed);
}

// Bits points into the surface's own vector, so it holds only until that vector is resized or
// destroyed.
LockedPixels Lock(Surface& s) {
    LockedPixels l;
    l.BitsPerPixel = s.BitsPerPixel;
    if (s.BitsPerPixel == 16) {
        l.Bits = s.Pixels16.data();
        l.PitchBytes = s.Width * 2;
    } else {
        l.Bits = s.Pixels32.data();
        l.PitchBytes = s.Width * 4;
    }
    return l;
}

void ConvertToXrgb(const Surface& src, std::vector<uint32_t>& out) {
    ConvertColumnsToXrgb(src, ColumnBand{0, src.Width}, out);
}

void ConvertColumnsToXrgb(const Surface& src, ColumnBand band, std::vector<uint32_t>& out) {
    // Clamping Right from left upwards makes a reversed or outside band empty, never negative.
    const int left = std::clamp(band.Left, 0, src.Width), right = std::clamp(band.Right, left, src.Width);
    const int w = right - left;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(src.Height));
    for (int y = 0; y < src.Height; ++y) {
        const size_t from = static_cast<size_t>(y) * src.Width + left, to = static_cast<size_t>(y) * w;
        if (src.BitsPerPixel == 32)
            std::memcpy(out.data() + to, src.Pixels32.data() + from, static_cast<size_t>(w) * 4);
        else
            ConvertRow565(out.data() + to, src.Pixels16.data() + from, w);
    }
}

void DoubleColumnsToXrgb(const Surface& src, ColumnBand band, uint32_t* out, int outPitch) {
    const int left = std::clamp(band.Left, 0, src.Width), right = std::clamp(band.Right, left, src.Width);
    const int w = right - left;
    if (w == 0) return;
    for (int y = 0; y < src.Height; ++y) {
        const size_t from = static_cast<size_t>(y) * src.Width + left;
        // Source row y fills output rows 2y and 2y + 1; outPitch counts pixels, not bytes.
        uint32_t* top = out + static_cast<ptrdiff_t>(2 * y) * outPitch;
        if (src.BitsPerPixel == 32)
            DoubleRowToXrgb(top, top + outPitch, src.Pixels32.data() + from, w);
        else
            DoubleRowToXrgb(top, top + outPitch, src.Pixels16.data() + from, w);
    }
}

} // namespace platform
