/*
 * Runs the image loaders on small bitmaps written into a scratch program folder, and checks the
 * pixels, depth and colour key they produce, the text of fatal errors, and that the files on disk
 * stay as they were. The fixture points the platform layer at that folder and turns fatal errors
 * into exceptions; a test then stores an image, loads it by bare name and inspects a local surface
 * or the global Display. The screen mode decides the depth of what is loaded, so it has to be set
 * before the load. The flash transform is pinned down on single pixels, and the sheet test then
 * uses it to compute what the lower half must hold.
 */
#include "bmp_writer.h"
#include "render_fixtures.h"

#include "game/render/display.h"
#include "game/render/images.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace md;
namespace fs = std::filesystem;

namespace {

// The program folder, the fatal mode and Display are process-wide, so SetUp sets all three and
// TearDown puts them back. A test that loads a file by bare name has to use this fixture, or the
// name would resolve against some other program folder.
class ImagesTest : public ::testing::Test {
  protected:
    fs::path Dir;

    void SetUp() override {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders. A process id can come round again, which is why leftovers are
        // removed before the folder is made.
        Dir = fs::temp_directory_path() / ("md_images_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir / "Data" / "Graphics");
        platform::SetProgramDirForTests(Dir);
        // FatalText depends on this: it can only report a failure that arrives as a FatalError
        // exception.
        platform::SetFatalThrowsForTests(true);
        rendertest::UseScreenMode(true);
    }
    void TearDown() override {
        platform::SetFatalThrowsForTests(false);
        platform::SetProgramDirForTests({});
        std::error_code ec;
        // The error_code overloads do not throw on a file system failure, so a cleanup problem
        // cannot fail a test. Deleting an entry needs write access to its folder and not to the
        // file, so files left read-only or with mode 000 need no treatment of their own.
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Dir, ec);
        Display = DisplayState{};
    }

    // Writes an image in its stored form (signature cleared) unless keepSignature.
    fs::path Store(const std::string& name, const DecodedImage& img, bool keepSignature = false) {
        // The file is always 24-bit, whatever the display depth, so the loader has to convert when
        // the display runs at 16 bits.
        std::vector<uint8_t> bytes = bmptest::EncodeBmp(img, bmptest::Layout::Rgb24);
        // A BMP begins with the letters "BM"; zeroing these two bytes gives the stored form that
        // later checks recognise as {0, 0}.
        if (!keepSignature) bytes[0] = bytes[1] = 0;
        const fs::path path = Dir / "Data" / "Graphics" / name;
        bmptest::WriteFile(path, bytes);
        return path;
    }

    // Returns at most two bytes, fewer for a shorter file. An unreadable file gives an empty list,
    // which differs from {0, 0}, so a check for the stored form fails instead of passing by
    // accident.
    static std::vector<uint8_t> FirstBytes(const fs::path& path) {
        auto bytes = platform::ReadWholeFile(path, uint64_t{1} << 30);
        if (!bytes) return {};
        return std::vector<uint8_t>(
            bytes->begin(),
            bytes->begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(bytes->size())));
    }
};

// Pixels are 0xRRGGBB. The list is not checked against w x h, so the caller must supply the right
// number or, as the sheet table test does with an empty list, fill it in before the image is
// stored.
DecodedImage Image(int w, int h, std::vector<uint32_t> pixels) {
    DecodedImage img;
    img.Width = w;
    img.Height = h;
    img.Pixels = std::move(pixels);
    return img;
}

// An empty result means that f returned normally. Only FatalError is caught; another exception
// passes through and fails the test.
std::string FatalText(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::FatalError& e) {
        return e.What;
    }
    return {};
}

} // namespace

TEST_F(ImagesTest, PathIsTheProgramFolderThenDataGraphics) {
    EXPECT_EQ(GraphicsPath("Font.bmp"), fs::path(Dir.string() + "/Data/Graphics/Font.bmp"));
}

// What a file is on disk, without following a link: its bytes, mode and modification time.
struct FileSnapshot {
    std::vector<uint8_t> Bytes;
    mode_t Mode = 0;
    int64_t ModifiedNs = 0;
    bool operator==(const FileSnapshot&) const = default;
};

// A path that cannot be examined, such as the empty one used for "no link target", gives a default
// snapshot, so two of those compare equal.
FileSnapshot Snapshot(const fs::path& path) {
    FileSnapshot f;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return f;
    // The mode includes the file type bits, so a link replaced by a regular file would show up
    // even if the permissions matched.
    f.Mode = st.st_mode;
    // Seconds and nanoseconds are joined into one number: the test time of 1000000000 s becomes
    // 10^18, which still fits in 64 signed bits (about 9.2 x 10^18).
    f.ModifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    // For a link this is false and Bytes stays empty, which is why the loading test takes a second
    // snapshot of the target.
    if (S_ISREG(st.st_mode)) {
        // Read as root or after granting ourselves read access, so that a mode-000 file is seen too.
        std::ifstream in(path, std::ios::binary);
        f.Bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    return f;
}

// Loading only ever reads: a file in stored form, one that already carries "BM", a read-only
// one, one of mode 000, a file of random bytes that is refused, and sheets that are links to
// files outside Data/ are all left byte for byte, mode for mode and time for time as they were.
TEST_F(ImagesTest, LoadingLeavesEveryFileAsItWas) {
    const DecodedImage img = Image(2, 2, {0xFF0000, 0x000000, 0x00FF00, 0x0000FF});
    const fs::path outside = Dir / "outside";
    fs::create_directories(outside);
    std::vector<uint8_t> noise(300);
    // A fixed formula makes the noise the same on each run. It starts 11, 48, 85, so its first two
    // bytes are neither "BM" nor the cleared signature.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 37 + 11);
    // Either sets no demand on the load itself, since the result depends on the user running the
    // test; the checks that the files are unchanged still apply.
    enum Outcome { Loads, Refused, Either };
    struct Case {
        const char* Name;
        std::function<fs::path(const fs::path& sheet)> Prepare; // returns the link's target, if any
        Outcome Expect;
    };
    // Does the work of Store but takes a full path, so that it can also write a sheet outside
    // Data/.
    const auto stored = [&](const fs::path& p, bool keepSignature) {
        std::vector<uint8_t> bytes = bmptest::EncodeBmp(img, bmptest::Layout::Rgb24);
        if (!keepSignature) bytes[0] = bytes[1] = 0;
        bmptest::WriteFile(p, bytes);
    };
    const auto link = [&](const fs::path& sheet, const fs::path& target) {
        fs::create_symlink(target, sheet);
        return target;
    };
    // In the one-line cases the comma operator writes the file first and then yields an empty
    // path, meaning that there is no link target to watch.
    const std::vector<Case> cases = {
        {"stored form",                  [&](const fs::path& p) { return stored(p, false), fs::path(); },             Loads  },
        {"already carries BM",           [&](const fs::path& p) { return stored(p, true), fs::path(); },              Loads  },
        {"read-only",
         [&](const fs::path& p) {
             stored(p, false);
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
             return fs::path();
         },                                                                                                           Loads  },
        {"mode 000",                     // root still reads it
         [&](const fs::path& p) {
             // The contents must be written before the permissions go: an ordinary user could not
             // open the file for writing afterwards.
             stored(p, false);
             fs::permissions(p, fs::perms::none);
             return fs::path();
         },                                                                                       Either },
        {"random bytes",                 [&](const fs::path& p) { return bmptest::WriteFile(p, noise), fs::path(); },
         Refused                                                                                                             },
        {"link to a sheet outside",
         [&](const fs::path& p) {
             stored(outside / "sheet.bmp", false);
             return link(p, outside / "sheet.bmp");
         },                                                                                                           Loads  },
        {"link to random bytes outside",
         [&](const fs::path& p) {
             bmptest::WriteFile(outside / "noise.bin", noise);
             return link(p, outside / "noise.bin");
         },                                                                                                           Refused},
    };
    const fs::path sheet = Dir / "Data" / "Graphics" / "Font.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removing a link deletes the link and leaves its target. The name has to be free, because
        // create_symlink fails on an existing entry and a mode 000 file could not be overwritten
        // by an ordinary user.
        fs::remove(sheet);
        const fs::path target = c.Prepare(sheet);
        // An old time, so that any write would show as a new one.
        for (const fs::path& p : {sheet, target})
            if (!p.empty()) {
                // Access and modification time are both set. Setting explicit times needs
                // ownership and not write permission, so this works on the read-only and mode 000
                // files too, and the no-follow flag dates the link itself.
                struct timespec times[2] = {
                    {1000000000, 0},
                    {1000000000, 0}
                };
                ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
            }
        // These must come after the times are set and before the load. Reading the files here can
        // move only the access time, which is not part of a snapshot.
        const FileSnapshot before = Snapshot(sheet), targetBefore = Snapshot(target);
        platform::Surface s;
        const std::string what = FatalText([&] { LoadImageSurface(s, "Font.bmp", 2, 2, 0); });
        if (c.Expect == Loads) {
            EXPECT_EQ(what, "");
            EXPECT_EQ(s.Pixels32, img.Pixels);
        } else if (c.Expect == Refused) {
            EXPECT_NE(what.find("Font.bmp"), std::string::npos) << what;
        }
        EXPECT_TRUE(Snapshot(sheet) == before);
        if (!target.empty()) {
            EXPECT_TRUE(Snapshot(target) == targetBefore) << "the file the link names";
        }
    }
    platform::Surface plain;
    // The last case left Font.bmp as a link, so writing without removing it first could go through
    // to the file outside.
    fs::remove(sheet);
    stored(sheet, false);
    // The final argument decides the colour key: 1 leaves the surface unkeyed and 0 keys it.
    LoadImageSurface(plain, "Font.bmp", 2, 2, 1);
    EXPECT_FALSE(plain.ColourKeyed);
    platform::Surface keyed;
    LoadImageSurface(keyed, "Font.bmp", 2, 2, 0);
    EXPECT_TRUE(keyed.ColourKeyed);
}

// An installed game may sit in a folder its player cannot write: the image still loads, and the
// file is left untouched in its stored form.
TEST_F(ImagesTest, FileThePlayerCannotWriteLoadsFromMemory) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file that its user cannot write";
    const DecodedImage img = Image(2, 1, {0x123456, 0x00FF00});
    const fs::path path = Store("Font.bmp", img);
    // Read access is given to others as well, because the child process is neither the owner nor
    // in the owner's group.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto loadAsAnotherUser = [&] {
        // Not the owner any more: the file can neither be written nor made writable.
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) std::_Exit(2);
        platform::Surface s;
        LoadImageSurface(s, "Font.bmp", 2, 1, 0);
        const bool stored = FirstBytes(path) == std::vector<uint8_t>({0, 0});
        std::_Exit(s.Pixels32 == img.Pixels && stored ? 0 : 3);
    };
    // The lambda runs in a child process, so the parent keeps its root identity. _Exit ends the
    // child without returning to the fixture, and TearDown runs only in the parent.
    EXPECT_EXIT(loadAsAnotherUser(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ImagesTest, SixteenBitDisplayLoadsRgb565) {
    rendertest::UseScreenMode(false);
    Store("D.bmp", Image(2, 1, {0xFF0000, 0x0408FF}));
    platform::Surface s;
    LoadImageSurface(s, "D.bmp", 2, 1, 1);
    // An assertion that stops the test, because the next lines index Pixels16.
    ASSERT_EQ(s.BitsPerPixel, 16);
    EXPECT_EQ(s.Pixels16[0], 0xF800);
    // The low bits are cut off, not rounded: red 4 >> 3 = 0, green 8 >> 2 = 2 and blue 255 >> 3 =
    // 31, which gives 0x005F.
    EXPECT_EQ(s.Pixels16[1], (0x04 >> 3 << 11) | (0x08 >> 2 << 5) | 0x1F);
}

TEST_F(ImagesTest, FailuresAreFatalAndNameTheFile) {
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        const char* Expect;
    };
    // Prepare creates X.bmp in a bad state, or leaves it absent, and Expect is a part of the
    // message. Nobody writes to the FIFO, so a loader that opened it in blocking mode would hang
    // here rather than fail.
    const std::vector<Case> cases = {
        {"missing",           [] {},                                                                     "cannot open image file"},
        {"wrong size",
         [this] {
             Store("X.bmp", Image(3, 1, {1, 2, 3}));
         },                                                                                              "expected 2 x 1"        },
        {"truncated",
         [this] {
             const fs::path p = Store("X.bmp", Image(2, 1, {1, 2}));
             // The usual BMP headers take 14 + 40 = 54 bytes, so a file of 40 bytes ends inside
             // them.
             fs::resize_file(p, 40);
         },                                                                                              "file too short"        },
        {"FIFO",              [this] { ::mkfifo((Dir / "Data" / "Graphics" / "X.bmp").c_str(), 0600); },
         "cannot open image file"                                                                                                },
        {"folder",            [this] { fs::create_directory(Dir / "Data" / "Graphics" / "X.bmp"); },
         "cannot open image file"                                                                                                },
        {"empty file",        [this] { bmptest::WriteFile(Dir / "Data" / "Graphics" / "X.bmp", {}); },
         "file too short"                                                                                                        },
        {"over the size cap", // sparse: no disk space used
         [this] {
             const fs::path p = Store("X.bmp", Image(2, 1, {1, 2}));
             // One byte past 64 MiB, that is 67108865 bytes.
             fs::resize_file(p, (uint64_t{64} << 20) + 1);
         },                                                                 "file too large"        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case may have left a file, a FIFO or a folder; remove_all takes them all
        // and accepts a name that does not exist.
        fs::remove_all(Dir / "Data" / "Graphics" / "X.bmp");
        c.Prepare();
        platform::Surface s;
        const std::string what = FatalText([&] { LoadImageSurface(s, "X.bmp", 2, 1, 0); });
        // This also catches a load that wrongly succeeds, since the text is then empty and
        // contains nothing.
        EXPECT_NE(what.find(c.Expect), std::string::npos) << what;
        EXPECT_NE(what.find("X.bmp"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line: " << what;
    }
    // A refused file stays in its stored form; a missing file is not created.
    Store("Y.bmp", Image(3, 1, {1, 2, 3}));
    FatalText([] {
        platform::Surface s;
        LoadImageSurface(s, "Y.bmp", 2, 1, 0);
    });
    EXPECT_EQ(FirstBytes(Dir / "Data" / "Graphics" / "Y.bmp"), (std::vector<uint8_t>{0, 0}));
    EXPECT_FALSE(fs::exists(Dir / "Data" / "Graphics" / "missing.bmp"));
}

// The flash transform on single pixels, at both depths.
TEST(FlashVariant, ByteRulesAtBothDepths) {
    // Variant 1 turns a colour white. Variant 2 raises blue: at 32 bits by 127 with a cap of 255,
    // so 0x30 = 48 becomes 175 = 0xAF; at 16 bits a field b becomes b OR (b + 15), the sum capped
    // at 31.
    struct Case {
        int Bpp;
        int32_t Variant;
        uint32_t In, Out;
    };
    // clang-format off
    const Case cases[] = {
        {16, 1, 0x0000, 0x0000},        // black stays black
        {16, 1, 0x0001, 0xFFFF},        // any colour becomes white
        {16, 1, 0x8000, 0xFFFF},        // only the high byte set still counts
        {16, 2, 0x0001, 0x0011},        // blue field 1 -> 1 OR 16 = 17
        {16, 2, 0x0010, 0x001F},        // blue field 16 -> 31
        {16, 2, 0x001E, 0x001F},        // blue field 30 -> 31
        {16, 2, 0x0002, 0x0013},        // 2 OR 17 = 19
        {16, 2, 0xF800, 0xF80F},        // red only: blue field 0 -> 15, high byte kept
        {16, 2, 0x07E0, 0x07EF},        // green: bits above the blue field kept
        {32, 1, 0x00000000, 0x00000000},
        {32, 1, 0x00010000, 0x00FFFFFF},
        {32, 1, 0xAB000001, 0xABFFFFFF}, // byte 3 is left alone
        {32, 1, 0xAB000000, 0xAB000000}, // only bytes 0..2 decide black
        {32, 2, 0x00102030, 0x001020AF},
        {32, 2, 0x000000F0, 0x000000FF}, // blue capped at 255
        {32, 2, 0x00FF0000, 0x00FF007F},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Bpp << " bits, variant " << c.Variant << ", pixel " << std::hex << c.In);
        platform::Surface s = platform::CreateSurface(1, 1, c.Bpp);
        platform::PutPixel(s, 0, 0, c.In);
        ApplyFlashVariant(s, c.Variant);
        EXPECT_EQ(platform::GetPixel(s, 0, 0), c.Out);
    }
}

TEST_F(ImagesTest, SheetsWithAVariantCarryTheFlashHalfBelow) {
    // The last pixel is the faintest blue that survives the 16-bit conversion (8 >> 3 = 1), so it
    // still counts as a colour there.
    const DecodedImage img = Image(2, 2, {0x000000, 0x102030, 0x800000, 0x000008});
    for (bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "32 bits" : "16 bits");
        // Replaces Display as a whole, so the sheets of the first pass are gone before the second
        // depth is tried.
        rendertest::UseScreenMode(windowed);
        Store("MS_00.bmp", img);
        Store("ES_00.bmp", img);
        Store("Blast.bmp", img);
        LoadSpriteSheet(0, "MS_00.bmp", 2, 2, 1);
        LoadSpriteSheet(5, "ES_00.bmp", 2, 2, 2);
        LoadSpriteSheet(16, "Blast.bmp", 2, 2, 0);
        const int bpp = windowed ? 32 : 16;
        const platform::Surface& white = Display.SpriteSheets[0];
        const platform::Surface& blue = Display.SpriteSheets[5];
        const platform::Surface& none = Display.SpriteSheets[16];
        // Stops the test if a flash half is missing, because the loop below reads rows 2 and 3.
        ASSERT_EQ(white.Height, 4);
        ASSERT_EQ(blue.Height, 4);
        EXPECT_EQ(none.Height, 2);
        EXPECT_TRUE(white.ColourKeyed && blue.ColourKeyed && none.ColourKeyed);
        // The recorded height stays that of the file, 2, although the surface has 4 rows. It is
        // therefore also the distance from a cell down to its flash copy.
        EXPECT_EQ(Display.SheetHeights[0], 2);
        EXPECT_EQ(Display.SheetHeights[5], 2);
        EXPECT_EQ(Display.SheetHeights[16], 2);
        for (int i = 0; i < 4; ++i) {
            const int x = i % 2, y = i / 2;
            SCOPED_TRACE(i);
            // A one-pixel surface carries the upper pixel through ApplyFlashVariant to get the
            // expected lower one. This checks the placement; the values themselves rest on the
            // single-pixel test.
            platform::Surface one = platform::CreateSurface(1, 1, bpp);
            platform::PutPixel(one, 0, 0, platform::GetPixel(white, x, y));
            EXPECT_EQ(platform::GetPixel(white, x, y),
                      platform::GetPixel(none, x, y)); // upper half unchanged
            ApplyFlashVariant(one, 1);
            EXPECT_EQ(platform::GetPixel(white, x, y + 2), platform::GetPixel(one, 0, 0));
            platform::PutPixel(one, 0, 0, platform::GetPixel(blue, x, y));
            ApplyFlashVariant(one, 2);
            EXPECT_EQ(platform::GetPixel(blue, x, y + 2), platform::GetPixel(one, 0, 0));
        }
        EXPECT_EQ(platform::GetPixel(white, 0, 2), 0u);                             // black stays transparent
        EXPECT_EQ(platform::GetPixel(white, 1, 2), windowed ? 0xFFFFFFu : 0xFFFFu); // white
    }
}

TEST_F(ImagesTest, LoadSpriteSheetsFillsTheTableInOrderAndLeavesEntryThreeEmpty) {
    for (const SpriteSheetRow& row : SpriteSheetTable) {
        DecodedImage img = Image(row.Width, row.Height, {});
        img.Pixels.assign(static_cast<size_t>(row.Width) * row.Height, 0x204060);
        Store(row.File, img);
    }
    // The whole table must be on disk by now: a missing sheet, or one of another size, would end
    // the load with a FatalError.
    LoadSpriteSheets();
    EXPECT_TRUE(Display.SpriteSheets[3].Empty());
    EXPECT_EQ(Display.SheetHeights[3], 0);
    for (const SpriteSheetRow& row : SpriteSheetTable) {
        SCOPED_TRACE(row.File);
        const platform::Surface& s = Display.SpriteSheets[static_cast<size_t>(row.Index)];
        EXPECT_EQ(Display.SheetHeights[static_cast<size_t>(row.Index)], row.Height);
        EXPECT_EQ(s.Width, row.Width);
        // A row with a variant has its flash copy below and so is twice as high.
        EXPECT_EQ(s.Height, row.Variant == 0 ? row.Height : 2 * row.Height);
        EXPECT_EQ(FirstBytes(GraphicsPath(row.File)), (std::vector<uint8_t>{0, 0}));
    }
}
