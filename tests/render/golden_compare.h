// Comparing a composed picture with its stored golden image. With MD_UPDATE_GOLDEN set the
// golden image is written from this run instead (and the test is marked skipped).
#pragma once

#include "bmp_writer.h"

#include "game/render/bmp_decoder.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bmptest {

inline void ExpectMatchesGolden(const md::DecodedImage& actual, const std::filesystem::path& golden) {
    if (std::getenv("MD_UPDATE_GOLDEN")) {
        WriteFile(golden, EncodeBmp(actual, Layout::Rgb24));
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto bytes = platform::ReadWholeFile(golden, uint64_t{64} << 20);
    ASSERT_TRUE(bytes) << "missing " << golden;
    md::DecodedImage expected;
    std::string error;
    ASSERT_TRUE(md::DecodeBmp(bytes->data(), bytes->size(), expected, error)) << error;
    ASSERT_EQ(expected.Width, actual.Width);
    ASSERT_EQ(expected.Height, actual.Height);
    size_t differing = 0;
    for (size_t i = 0; i < actual.Pixels.size(); ++i) differing += actual.Pixels[i] != expected.Pixels[i];
    if (differing != 0) {
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / (golden.stem().string() + ".actual.bmp");
        WriteFile(out, EncodeBmp(actual, Layout::Rgb24));
        ADD_FAILURE() << differing << " pixels differ from " << golden << "; this run's picture: " << out;
    }
}

} // namespace bmptest
