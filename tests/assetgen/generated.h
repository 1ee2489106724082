// The generator's output, made once per test run, looked up by path.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "assets.h"
#include "image.h"

namespace assetgen::testing {

const std::vector<Asset>& Generated();
const std::vector<uint8_t>& File(const std::string& path); // fails the test when missing
Image Picture(const std::string& path);                    // the decoded image of a Graphics file

// 0x00RRGGBB helpers.
inline int Red(uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline int Green(uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
inline int Blue(uint32_t p) {
    return static_cast<int>(p & 0xFF);
}
inline int MinChannel(uint32_t p) {
    return std::min({Red(p), Green(p), Blue(p)});
}

} // namespace assetgen::testing
