// A program folder of this process with an empty Data folder, the save folder decided afresh, and
// the masking worked out by hand for building expected files.
#pragma once

#include "game/objects/random.h"
#include "game/persistence/save_folders.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace savetest {

class SaveTest : public ::testing::Test {
  protected:
    platform::HeadlessPlatform plat;
    std::filesystem::path dir;

    void SetUp() override {
        plat = platform::HeadlessPlatform{};
        platform::InstallPlatform(&plat);
        platform::SetFatalThrowsForTests(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("md_save_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Data");
        platform::SetProgramDirForTests(dir);
        md::ForgetSaveRootForTests();
    }
    void TearDown() override {
        platform::FileStepsBeforeInterruptForTests = -1;
        platform::SetFatalThrowsForTests(false);
        platform::SetProgramDirForTests({});
        md::ForgetSaveRootForTests();
        platform::InstallPlatform(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path Replay() const { return dir / "Data" / "Replay"; }
};

// A file as the masking lays it out, worked out step by step: the seed as it is, then each value
// plus floor(r x 100000), r the next number of a generator restarted from the seed.
inline std::vector<uint8_t> MaskedByHand(int32_t seed, std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    const auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(static_cast<uint32_t>(seed));
    md::RandomGenerator g;
    md::SeedGenerator(g, seed);
    for (int32_t v : values) {
        const auto mask = static_cast<uint32_t>(std::floor(static_cast<double>(md::NextFloat(g)) * 100000.0));
        put(static_cast<uint32_t>(v) + mask);
    }
    return out;
}

// A fixture's file, written plainly (no syncing: only what the game writes has to be durable).
inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    return platform::ReadWholeFile(file, 1 << 26).value_or(std::vector<uint8_t>{});
}

} // namespace savetest
