/*
 * Turns stored image files into surfaces that sprites and glyphs are copied from. ReadImage reads
 * a file, restores its signature, decodes it, checks its size and converts it to the display's
 * depth, and ends the program through Fatal if a step fails. The loaders then mark black as
 * transparent and, for sheets with a variant, build a second half holding the flash copy.
 * DisplayBitsPerPixel must be settled before loading, because the surfaces take their depth from
 * it.
 */
#include "game/render/images.h"

#include "game/render/bmp_decoder.h"
#include "game/render/display.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace md {

namespace fs = std::filesystem;

namespace {

// The largest image file read: a 4096 x 4096 image at 32 bits. The game's own images are below
// 1 MB; anything larger is no image of this game.
constexpr uint64_t MaxImageFileBytes = uint64_t{64} << 20;

// Reads one image file in its stored form into a surface of the display's depth. The file is
// only read: the signature is restored in the bytes read, so every file stays as it is on disk.
platform::Surface ReadImage(const std::string& fileName, int32_t width, int32_t height) {
    const fs::path path = GraphicsPath(fileName);
    std::string why;
    auto bytes = platform::ReadWholeFile(path, MaxImageFileBytes, &why);
    // The lines below use the bytes without another test, so they rely on Fatal not returning.
    if (!bytes) platform::Fatal("cannot open image file " + path.string() + ": " + why);
    // Has to come before decoding, because the stored file has zeros where the decoder needs the
    // signature.
    RestoreImageSignature(*bytes);
    DecodedImage image;
    std::string error;
    bool ok = DecodeBmp(bytes->data(), bytes->size(), image, error);
    // The size must match exactly: the copy below fills a surface made from the expected size with
    // the pixels of the decoded one, and sprite cells are cut at fixed places.
    if (ok && (image.Width != width || image.Height != height)) {
        ok = false;
        error = "image is " + std::to_string(image.Width) + " x " + std::to_string(image.Height) +
                ", expected " + std::to_string(width) + " x " + std::to_string(height);
    }
    if (!ok) platform::Fatal("cannot load image " + path.string() + ": " + error);

    // Any depth other than 16 is treated as 32.
    const int bpp = Display.DisplayBitsPerPixel == 16 ? 16 : 32;
    platform::Surface s = platform::CreateSurface(width, height, bpp);
    const std::size_t n = image.Pixels.size();
    if (bpp == 32) {
        // Decoded pixels already have the 32-bit surface's layout, so they are copied unchanged.
        std::copy(image.Pixels.begin(), image.Pixels.end(), s.Pixels32.begin());
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t rgb = image.Pixels[i];
            // MapColour takes red in the low byte while decoded pixels have blue there, so the two
            // are swapped: 0x112233 becomes 0x332211.
            const uint32_t bgr = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
            s.Pixels16[i] = static_cast<uint16_t>(platform::MapColour(16, bgr));
        }
    }
    return s;
}

} // namespace

fs::path GraphicsPath(const std::string& fileName) {
    return platform::DataDir() / "Graphics" / fileName;
}

void RestoreImageSignature(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 2) return;
    bytes[0] = 'B';
    bytes[1] = 'M';
}

void SetBlackColorKey(platform::Surface& surface) {
    surface.ColourKeyed = true;
}

void LoadImageSurface(platform::Surface& target, const std::string& fileName, int32_t width, int32_t height,
                      int32_t noColourKey) {
    target = ReadImage(fileName, width, height);
    if (noColourKey == 0) SetBlackColorKey(target);
}

void ApplyFlashVariant(platform::Surface& surface, int32_t variant) {
    // Any other variant leaves the surface as it is.
    if (variant != WhiteSilhouette && variant != BlueTint) return;
    const platform::LockedPixels locked = platform::Lock(surface);
    if (locked.BitsPerPixel == 16) {
        auto* p = static_cast<uint16_t*>(locked.Bits);
        for (std::size_t i = 0, n = surface.Pixels16.size(); i < n; ++i) {
            const uint32_t byte0 = p[i] & 0xFFu, byte1 = p[i] >> 8;
            // Black stays 0, so the keyed copy still skips it and the flash keeps the sprite's
            // outline.
            if (byte0 + byte1 == 0) continue;
            if (variant == WhiteSilhouette) {
                p[i] = 0xFFFF;
            } else {
                // Blue is the low five bits. It is raised by 15, at most to 31, and ORed onto the
                // old value: 10 gives 25, and combined with 10 the pixel holds 27. Red and green
                // bits are untouched.
                const uint32_t blue = byte0 & 31u;
                p[i] = static_cast<uint16_t>((byte1 << 8) | byte0 | std::min(blue + 15u, 31u));
            }
        }
    } else {
        auto* p = static_cast<uint32_t*>(locked.Bits);
        for (std::size_t i = 0, n = surface.Pixels32.size(); i < n; ++i) {
            // Blue is the low byte here and is replaced, not ORed: 100 becomes 227, and 200 stops
            // at 255. The top byte takes no part in the black test and is kept by both variants.
            const uint32_t b = p[i] & 0xFFu, g = (p[i] >> 8) & 0xFFu, r = (p[i] >> 16) & 0xFFu;
            if (b + g + r == 0) continue;
            if (variant == WhiteSilhouette)
                p[i] |= 0x00FFFFFFu;
            else
                p[i] = (p[i] & 0xFFFFFF00u) | std::min(b + 127u, 255u);
        }
    }
}

void LoadSpriteSheet(int32_t index, const std::string& fileName, int32_t width, int32_t height,
                     int32_t variant) {
    if (index < 0 || index >= SpriteSheetCount)
        platform::Fatal("sprite sheet index out of range: " + fileName);
    const std::size_t i = static_cast<std::size_t>(index);
    // Holds the height of one half, not of the surface. DrawSprite adds it to the source row of a
    // flashing sprite to reach the lower half.
    Display.SheetHeights[i] = height;
    platform::Surface& sheet = Display.SpriteSheets[i];
    if (variant == NoFlash) {
        sheet = ReadImage(fileName, width, height);
        SetBlackColorKey(sheet);
        return;
    }
    // The image is kept in a temporary surface because it is needed twice, first plain and then
    // transformed. A 384 x 56 sheet becomes 384 x 112, with the flash copy starting at row 56.
    platform::Surface temp = ReadImage(fileName, width, height);
    SetBlackColorKey(temp);
    sheet = platform::CreateSurface(width, 2 * height, temp.BitsPerPixel);
    SetBlackColorKey(sheet);
    const platform::Rect whole{0, 0, width, height};
    platform::CopyRect(sheet, 0, 0, temp, whole, true);
    // Must stay between the two copies: any earlier and the upper half would get the flash colours
    // too.
    ApplyFlashVariant(temp, variant);
    platform::CopyRect(sheet, 0, height, temp, whole, true);
}

void LoadSpriteSheets() {
    for (const SpriteSheetRow& row : SpriteSheetTable)
        LoadSpriteSheet(row.Index, row.File, row.Width, row.Height, row.Variant);
}

} // namespace md
