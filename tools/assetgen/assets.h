// Everything the game reads from Data/: sprite sheets, font, effects and songs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Asset {
    std::string Path; // relative to Data/, e.g. "Graphics/MS_00.bmp"
    std::vector<uint8_t> Bytes;
};

std::optional<std::vector<Asset>> GenerateAssets(std::string* error);

// Writes each asset through a temporary name; false with a reason on the first failure.
bool WriteAssets(const std::filesystem::path& dataDir, const std::vector<Asset>& assets, std::string* error);

} // namespace assetgen
