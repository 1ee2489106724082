#include "platform/files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesAReadOnlyDirectoryEntryAndLeavesNoTemporary) {
    const fs::path dir = fs::temp_directory_path() / ("md-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "MD_L012";
    ASSERT_TRUE(platform::WriteFileAtomically(file, {1, 2, 3}));
    ASSERT_TRUE(platform::WriteFileAtomically(file, {4, 5}));
    EXPECT_EQ(platform::ReadWholeFile(file, 2).value(), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);

    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(platform::MakeWritable(file));
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(platform::MakeWritable(dir / "missing"));
    EXPECT_FALSE(platform::ReadWholeFile(dir / "missing", 2).has_value());
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "no-such-folder" / "x", {1}));
    fs::remove_all(dir);
}

} // namespace
