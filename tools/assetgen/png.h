// PNG files of 8-bit RGB images, for the contact sheets (the game itself reads only BMP).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

std::vector<uint8_t> EncodePng(const Image& img);

// Reads what EncodePng writes (8-bit RGB, not interlaced, any filter); every chunk length and
// checksum is checked against the real size.
std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace assetgen
