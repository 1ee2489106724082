// The colour-keyed rectangle copy every sprite and glyph is drawn with: source pixels of value 0
// are skipped, anything outside the destination is clipped.
#pragma once

#include "platform/surface.h"

#include <cstddef>
#include <cstring>

namespace md {

// Written as a select on blocks of eight copied to locals, so the compiler can vectorise the rows.
// The source rectangle must lie inside the source surface (callers check it); the destination is
// clipped.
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
        for (; i + 8 <= w; i += 8) {
            Pixel sv[8], dv[8];
            std::memcpy(sv, s + i, sizeof sv);
            std::memcpy(dv, d + i, sizeof dv);
            for (int k = 0; k < 8; ++k) dv[k] = sv[k] != 0 ? sv[k] : dv[k];
            std::memcpy(d + i, dv, sizeof dv);
        }
        for (; i < w; ++i) d[i] = s[i] != 0 ? s[i] : d[i];
    }
}

inline void CopyKeyed(platform::Surface& dst, int x, int y, const platform::Surface& src,
                      const platform::Rect& r) {
    if (dst.BitsPerPixel != src.BitsPerPixel) return;
    if (dst.BitsPerPixel == 16)
        CopyKeyed(dst.Pixels16.data(), dst.Width, dst.Height, src.Pixels16.data(), src.Width, x, y, r);
    else
        CopyKeyed(dst.Pixels32.data(), dst.Width, dst.Height, src.Pixels32.data(), src.Width, x, y, r);
}

} // namespace md
