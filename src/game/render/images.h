// Turning the files of Data/Graphics into surfaces: the sprite sheets with their flash halves, the
// font sheet and the windowed drawing surface. At rest every image file carries two zero bytes in
// place of its "BM" signature; loading restores the signature in the bytes read, and never writes
// to an image file.
#pragma once

#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace md {

// The flash variant a sheet carries in its lower half.
inline constexpr int32_t NoFlash = 0;
inline constexpr int32_t WhiteSilhouette = 1;
inline constexpr int32_t BlueTint = 2;

struct SpriteSheetRow {
    int32_t Index;
    const char* File;
    int32_t Width, Height;
    int32_t Variant;
};

// Every sheet, in load order (index 3 has no file and stays empty).
// clang-format off
inline constexpr std::array<SpriteSheetRow, 16> SpriteSheetTable = {{
    { 0, "MS_00.bmp",     384,  56, WhiteSilhouette},
    { 1, "ES_S_00.bmp",   252, 252, NoFlash},
    { 2, "ES_S_02.bmp",    42,  42, BlueTint},
    { 4, "ES_M_03.bmp",   126, 128, BlueTint},
    { 5, "ES_00.bmp",     384, 204, BlueTint},
    { 6, "ES_L_HORN.bmp",  96,  96, BlueTint},
    { 7, "ES_LL_00.bmp",  128, 128, BlueTint},
    { 8, "ES_PWL_00.bmp",  64, 112, BlueTint},
    { 9, "ES_PWR_00.bmp",  64, 112, BlueTint},
    {10, "ES_PWL_01.bmp",  38,  68, BlueTint},
    {11, "ES_PWR_01.bmp",  38,  68, BlueTint},
    {12, "Wp_W.bmp",      256, 128, NoFlash},
    {13, "Wp_S.bmp",       64,  56, WhiteSilhouette},
    {14, "Wp_L.bmp",      192,  72, WhiteSilhouette},
    {15, "Item_Star.bmp", 128,  96, NoFlash},
    {16, "Blast.bmp",     256, 200, NoFlash},
}};
// clang-format on

// The program's folder + "/Data/Graphics/" + the file name.
std::filesystem::path GraphicsPath(const std::string& fileName);

// Puts "BM" back in place of the two zero bytes of the stored form, in the bytes read from a file
// (the file itself is never written). Shorter images are left alone.
void RestoreImageSignature(std::vector<uint8_t>& bytes);

void SetBlackColorKey(platform::Surface& surface);

// Loads Data/Graphics/fileName into target at DisplayBitsPerPixel; colour-keyed (black) unless
// noColourKey is non-zero. A missing, unreadable, malformed or wrongly sized file is fatal.
void LoadImageSurface(platform::Surface& target, const std::string& fileName, int32_t width, int32_t height,
                      int32_t noColourKey);

// Loads one sheet into SpriteSheets[index] and its stored height into SheetHeights[index]; with a
// variant the surface is twice as high and its lower half holds the flash copy.
void LoadSpriteSheet(int32_t index, const std::string& fileName, int32_t width, int32_t height,
                     int32_t variant);
// Every row of SpriteSheetTable, in index order.
void LoadSpriteSheets();

// The flash transform of one surface, in place, on its pixel bytes at its own depth: variant 1
// turns every non-black pixel white, variant 2 tints it blue; black stays black.
void ApplyFlashVariant(platform::Surface& surface, int32_t variant);

} // namespace md
