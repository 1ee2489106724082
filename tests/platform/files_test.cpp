/*
 * Runs the platform's file helpers on real files and checks what is left on disk: contents, modes,
 * links and folder entries. Each test works in its own temporary folder, named with the process id
 * so that parallel runs do not collide, and removes it at the end. The tests share no state and
 * can run in any order.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesAReadOnlyDirectoryEntryAndLeavesNoTemporary) {
    const fs::path dir = fs::temp_directory_path() / ("md-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "MD_L012";
    ASSERT_TRUE(platform::WriteFileAtomically(file, {1, 2, 3}));
    // Shorter than the first write, so a byte left over from the old contents would show.
    ASSERT_TRUE(platform::WriteFileAtomically(file, {4, 5}));
    // The limit equals the file's size, so a file of exactly that many bytes must still be read.
    EXPECT_EQ(platform::ReadWholeFile(file, 2).value(), (std::vector<uint8_t>{4, 5}));
    // One entry means that neither write left its temporary beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);

    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(platform::MakeWritable(file));
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(platform::MakeWritable(dir / "missing"));
    EXPECT_FALSE(platform::ReadWholeFile(dir / "missing", 2).has_value());
    // The write does not create missing parent folders; it reports failure.
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "no-such-folder" / "x", {1}));
    fs::remove_all(dir);
}

// Nothing that changes the disk goes through a link: a linked file keeps its target's mode, a
// write replaces the link itself, and a link planted at the temporary name is not written through.
TEST(Files, LinksAreNeverFollowedWhenFilesAreChanged) {
    const fs::path dir = fs::temp_directory_path() / ("md-links-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "inside");
    const fs::path outside = dir / "outside";
    { std::ofstream(outside) << "keep"; }
    // With no write bit set, any attempt to make the target writable changes the mode compared
    // below.
    fs::permissions(outside, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto outsideMode = [&] { return fs::status(outside).permissions(); };
    const fs::perms before = outsideMode();

    fs::create_symlink(outside, dir / "inside" / "MD_L012");
    EXPECT_FALSE(platform::MakeWritable(dir / "inside" / "MD_L012")) << "a linked file";
    fs::create_directory_symlink(dir / "inside", dir / "linked");
    { std::ofstream(dir / "inside" / "plain") << "x"; }
    fs::permissions(dir / "inside" / "plain", fs::perms::owner_read);
    // The file itself is a plain one and only the way to it passes through a link. The same file
    // is accepted below by its direct path, so the link is what causes the refusal.
    EXPECT_FALSE(platform::MakeWritable(dir / "linked" / "plain")) << "a file in a linked folder";
    EXPECT_EQ(fs::status(dir / "inside" / "plain").permissions(), fs::perms::owner_read);
    EXPECT_TRUE(platform::MakeWritable(dir / "inside" / "plain"));
    EXPECT_EQ(outsideMode(), before);

    // The planted name is the target's name, then .tmp and this process's id. Were it opened as it
    // stands, the 7 would land in the outside file; the write must still succeed and leave that
    // file alone.
    fs::create_symlink(outside, dir / ("target.tmp" + std::to_string(::getpid())));
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "target", {7}));
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "inside" / "MD_L012", {8}));
    EXPECT_FALSE(fs::is_symlink(dir / "inside" / "MD_L012")) << "the link itself is replaced";
    EXPECT_EQ(platform::ReadWholeFile(dir / "inside" / "MD_L012", 8).value(), (std::vector<uint8_t>{8}));
    EXPECT_EQ(platform::ReadWholeFile(dir / "target", 8).value(), (std::vector<uint8_t>{7}));
    std::string kept;
    std::getline(std::ifstream(outside), kept);
    EXPECT_EQ(kept, "keep");
    EXPECT_EQ(outsideMode(), before);
    fs::permissions(outside, fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST(Files, FailuresNameTheirReasonAndStaleTemporariesOfThisProgramAreRemoved) {
    const fs::path dir = fs::temp_directory_path() / ("md-stale-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string why;
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "no-such-folder" / "x", {1}, &why));
    // Compared with strerror's own text, since the wording depends on the system.
    EXPECT_EQ(why, std::strerror(ENOENT));

    // A name counts as a stale temporary when MD_L or MD_R is followed by digits, .tmp and more
    // digits up to the end. The kept names each break one part: no suffix, no digits after .tmp, a
    // trailing letter, a foreign name, or a letter in place of the first digits.
    struct Case {
        const char* Name;
        bool Removed;
    };
    // clang-format off
    const Case cases[] = {
        {"MD_L012.tmp4242",   true},
        {"MD_R01211.tmp17",   true},
        {"MD_R012.tmp1",      true},
        {"MD_L012",           false},
        {"MD_L012.tmp",       false},
        {"MD_L012.tmp12x",    false},
        {"notes.tmp4242",     false},
        {"MD_Lx.tmp4242",     false},
    };
    // clang-format on
    for (const Case& c : cases) std::ofstream(dir / c.Name) << "x";
    // The name fits the pattern, so being a link is all that spares it.
    fs::create_symlink(dir / "MD_L012", dir / "MD_R012.tmp99"); // a link is not ours to remove
    platform::RemoveStaleTemporaries(dir);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.Name), !c.Removed) << c.Name;
    // Asks about the link itself, whereas exists would follow it to MD_L012.
    EXPECT_TRUE(fs::is_symlink(dir / "MD_R012.tmp99"));
    fs::remove_all(dir);
}

} // namespace
