/*
 * Copies pixel blocks between images and converts images to and from BMP bytes. Both directions
 * share one layout: a 54-byte header, then rows of blue, green, red bytes padded to a multiple of
 * four. The encoder writes the bottom row first; the decoder undoes that and also takes top-down
 * files and longer info headers.
 */
#include "image.h"

#include "bytes.h"

namespace assetgen {

namespace {} // namespace

void Blit(Image& dst, int x, int y, const Image& src) {
    for (int sy = 0; sy < src.Height; ++sy) {
        for (int sx = 0; sx < src.Width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= dst.Width || dy >= dst.Height) continue;
            dst.At(dx, dy) = src.At(sx, sy);
        }
    }
}

std::vector<uint8_t> EncodeStoredBmp(const Image& img) {
    // Rounds each row up to a multiple of four: 42 pixels take 126 bytes, stored as 128.
    const uint32_t rowBytes = (static_cast<uint32_t>(img.Width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(img.Height);
    std::vector<uint8_t> b;
    b.reserve(54 + dataBytes);
    Put16(b, 0); // "BM", cleared: the stored form
    Put32(b, 54 + dataBytes);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(img.Width));
    Put32(b, static_cast<uint32_t>(img.Height));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, dataBytes);
    Put32(b, 2835); // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = img.Height - 1; y >= 0; --y) {
        for (int x = 0; x < img.Width; ++x) {
            const uint32_t p = img.At(x, y);
            b.push_back(p & 0xFF);
            b.push_back((p >> 8) & 0xFF);
            b.push_back((p >> 16) & 0xFF);
        }
        for (uint32_t pad = static_cast<uint32_t>(img.Width) * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    return b;
}

std::optional<Image> DecodeBmp(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 54) return Fail(error, "shorter than a BMP header");
    const uint32_t sig = Get16(bytes, 0);
    // 0x4D42 is "BM" read as a little-endian number; zero is what EncodeStoredBmp writes.
    if (sig != 0 && sig != 0x4D42) return Fail(error, "not a BMP file");
    const uint32_t dataOffset = Get32(bytes, 10);
    const uint32_t infoSize = Get32(bytes, 14);
    // The 64-bit 14ull keeps a huge infoSize from wrapping the sum around and passing the test.
    if (infoSize < 40 || 14ull + infoSize > bytes.size()) return Fail(error, "bad info header");
    const int32_t w = static_cast<int32_t>(Get32(bytes, 18));
    const int32_t h = static_cast<int32_t>(Get32(bytes, 22));
    if (Get16(bytes, 26) != 1 || Get16(bytes, 28) != 24 || Get32(bytes, 30) != 0)
        return Fail(error, "only uncompressed 24-bit images are read");
    // These limits must hold before h is negated below and before the image is allocated.
    if (w <= 0 || h == 0 || w > 16384 || h > 16384 || h < -16384) return Fail(error, "bad image size");
    const bool bottomUp = h > 0;
    const int height = bottomUp ? h : -h;
    const uint64_t rowBytes = (static_cast<uint64_t>(w) * 3 + 3) & ~3ull;
    if (dataOffset < 14ull + infoSize || dataOffset + rowBytes * height > bytes.size())
        return Fail(error, "pixel data runs past the end of the file");
    Image img(w, height);
    for (int row = 0; row < height; ++row) {
        const size_t at = dataOffset + rowBytes * row;
        // A positive height stores the bottom row first, so file row 0 of a 56-row image is y =
        // 55.
        const int y = bottomUp ? height - 1 - row : row;
        for (int x = 0; x < w; ++x) {
            const size_t p = at + 3 * static_cast<size_t>(x);
            img.At(x, y) = bytes[p] | (bytes[p + 1] << 8) | (static_cast<uint32_t>(bytes[p + 2]) << 16);
        }
    }
    return img;
}

} // namespace assetgen
