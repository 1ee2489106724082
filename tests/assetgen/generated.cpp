/*
 * Runs the asset generator on first use and serves lookups from that one stored list, reporting
 * failures to the running test and returning empty results.
 */
#include "generated.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace assetgen::testing {

const std::vector<Asset>& Generated() {
    static const std::vector<Asset> assets = [] {
        std::string error;
        auto a = GenerateAssets(&error);
        if (!a) ADD_FAILURE() << "generation failed: " << error;
        // An empty list is kept too, so a failed generation is not retried.
        return a ? *a : std::vector<Asset>{};
    }();
    return assets;
}

const std::vector<uint8_t>& File(const std::string& path) {
    // Static, because the missing-file path returns a reference to it.
    static const std::vector<uint8_t> none;
    for (const Asset& a : Generated())
        if (a.Path == path) return a.Bytes;
    ADD_FAILURE() << "not generated: " << path;
    return none;
}

Image Picture(const std::string& path) {
    std::string error;
    auto img = DecodeBmp(File("Graphics/" + path), &error);
    if (!img) ADD_FAILURE() << path << ": " << error;
    return img ? *img : Image();
}

} // namespace assetgen::testing
