// Plain 24-bit images and the stored BMP form the game reads (signature bytes cleared).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Pixels are 0xRRGGBB; 0 is black, the transparent colour of every sprite sheet.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    Image() = default;
    Image(int w, int h) : Width(w), Height(h), Pixels(static_cast<size_t>(w) * h, 0) {}
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// Copies src into dst at (x, y); pixels outside dst are dropped.
void Blit(Image& dst, int x, int y, const Image& src);

// An uncompressed bottom-up 24-bit BMP whose first two bytes are zero instead of "BM".
std::vector<uint8_t> EncodeStoredBmp(const Image& img);

// Reads an uncompressed 24-bit BMP, with or without its signature. Every offset and length in
// the file is checked against its real size; anything else is refused with a reason.
std::optional<Image> DecodeBmp(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace assetgen
