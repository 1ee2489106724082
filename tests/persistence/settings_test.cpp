// The settings file: defaults on a first start and for a damaged file, the values written at exit
// read back at the next start, and where an installed copy keeps its files.
#include "save_fixture.h"

#include "game/persistence/ranking.h"
#include "game/persistence/settings.h"

#include <cstdlib>

namespace {

using namespace md;
using savetest::MaskedByHand;

// SetUp does not touch the shared Settings object, so what one test leaves there is still present
// when the next begins. Each test therefore sets or resets the fields it relies on before it
// checks a load.
class Settings_ : public savetest::SaveTest {
  protected:
    std::filesystem::path File() const { return dir / "Data" / "Log" / "MD_L012"; }
};

// Windowed and WindowedNextStart are both checked because the file stores a single screen mode,
// from which a load fills both.
void ExpectDefaults(const SettingsState& s) {
    EXPECT_EQ(s.Windowed, 0);
    EXPECT_EQ(s.WindowedNextStart, 0);
    EXPECT_EQ(s.WindowSizeIndex, 0);
    EXPECT_EQ(s.BgmVolume, 3);
    EXPECT_EQ(s.SeVolume, 3);
    EXPECT_EQ(s.KeyShot1, 44);
    EXPECT_EQ(s.KeyShot2, 45);
    EXPECT_EQ(s.KeyBomb, 46);
    EXPECT_EQ(s.PadShot1, 1);
    EXPECT_EQ(s.PadShot2, 2);
    EXPECT_EQ(s.PadBomb, 3);
    EXPECT_EQ(s.GamesStarted, 0);
}

TEST_F(Settings_, AFirstStartGivesTheDefaultsAndTheFileAppearsAtShutDown) {
    // Any value other than the default 3 will do: a load that left Settings alone when no file
    // exists would then fail the check.
    Settings.BgmVolume = 0;
    LoadSettings();
    ExpectDefaults(Settings);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Data" / "Log"));
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written until shut-down";
    EXPECT_TRUE(std::filesystem::is_directory(Replay() / "No20")) << "the ranking folders are made";

    // Every value set here differs from its default, so a field that is not stored cannot pass
    // unnoticed. Windowed stays 0, which shows that the leading 1 in the file comes from
    // WindowedNextStart.
    Settings.WindowedNextStart = 1;
    Settings.WindowSizeIndex = 4;
    Settings.BgmVolume = 5;
    Settings.SeVolume = 0;
    Settings.KeyShot1 = 30;
    Settings.KeyShot2 = 31;
    Settings.KeyBomb = 57;
    Settings.PadShot1 = 4;
    Settings.PadShot2 = 9;
    Settings.PadBomb = 32;
    Settings.GamesStarted = 1234;
    // The save takes its masking seed from the platform clock, so fixing the clock makes the
    // file's bytes predictable.
    plat.Clock = 777;
    SaveSettings();
    // The seed and eleven values of four bytes each make 48 bytes, and the order of the values is
    // part of the format.
    EXPECT_EQ(savetest::ReadBytes(File()), MaskedByHand(777, {1, 4, 5, 0, 30, 31, 57, 4, 9, 32, 1234}));

    Settings = SettingsState{};
    LoadSettings();
    EXPECT_EQ(Settings.Windowed, 1) << "the stored next-start mode is this run's";
    EXPECT_EQ(Settings.WindowedNextStart, 1);
    EXPECT_EQ(Settings.WindowSizeIndex, 4);
    EXPECT_EQ(Settings.BgmVolume, 5);
    EXPECT_EQ(Settings.SeVolume, 0);
    EXPECT_EQ(Settings.KeyBomb, 57);
    EXPECT_EQ(Settings.PadBomb, 32);
    EXPECT_EQ(Settings.GamesStarted, 1234);
}

TEST_F(Settings_, AShortOrGarbledFileGivesTheDefaults) {
    // One byte short: 47 instead of 48.
    std::vector<uint8_t> shortFile = MaskedByHand(9, {1, 4, 5, 0, 30, 31, 57, 4, 9, 32, 1234});
    shortFile.pop_back();
    // The noise has the full 48 bytes, so its length alone cannot give it away; the unmasked
    // values have to be refused.
    std::vector<uint8_t> noise(48);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 97 + 13);
    // Each masked entry spoils one value of an otherwise good list. A single bad value discards
    // the whole file: with a volume of 9, the stored 1234 games must still come back as 0.
    const std::vector<std::vector<uint8_t>> files = {
        shortFile,
        MaskedByHand(9, {1, 4, 9, 0, 30, 31, 57, 4, 9, 32, 1234}), // a volume of 9
        MaskedByHand(9, {1, 4, 5, 0, 0, 31, 57, 4, 9, 32, 1234}),  // key code 0
        MaskedByHand(9, {2, 4, 5, 0, 30, 31, 57, 4, 9, 32, 1234}), // screen mode 2
        MaskedByHand(9, {1, 4, 5, 0, 30, 31, 57, 4, 9, 32, -5}),   // games started below 0
        noise,
        {},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        savetest::WriteBytes(File(), files[i]);
        // A volume of 1 is neither the default nor in any of the files, so it shows up if a failed
        // load keeps the old settings.
        Settings.BgmVolume = 1;
        LoadSettings();
        ExpectDefaults(Settings);
    }
}

// A settings file that is a link is read through, but the save neither re-modes nor writes its
// target: the link is replaced by the program's own file. A temporary a killed save left is gone
// after the next start.
TEST_F(Settings_, ALinkedSettingsFileIsReadButNeverWrittenThroughAndStaleTemporariesGo) {
    namespace fs = std::filesystem;
    const fs::path outside = dir / "outside";
    const std::vector<uint8_t> stored = MaskedByHand(5, {1, 2, 4, 1, 30, 31, 57, 4, 9, 32, 77});
    savetest::WriteBytes(outside, stored);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(outside, readOnly);
    fs::create_directories(File().parent_path());
    fs::create_symlink(outside, File());
    // The load alone has to remove this one, as it is checked before the save runs.
    savetest::WriteBytes(File().parent_path() / "MD_L012.tmp31337", {1, 2, 3});
    LoadSettings();
    EXPECT_EQ(Settings.GamesStarted, 77) << "read through the link";
    EXPECT_FALSE(fs::exists(File().parent_path() / "MD_L012.tmp31337"));
    Settings.GamesStarted = 78;
    SaveSettings();
    EXPECT_EQ(fs::status(outside).permissions(), readOnly);
    EXPECT_EQ(savetest::ReadBytes(outside), stored);
    EXPECT_FALSE(fs::is_symlink(File()));
    Settings = SettingsState{};
    LoadSettings();
    EXPECT_EQ(Settings.GamesStarted, 78);
    fs::permissions(outside, fs::perms::owner_all);
}

TEST_F(Settings_, AnInstalledCopyKeepsItsFilesInTheUsersDataFolder) {
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "share" / "moonlite-drift" / "Data" / "Graphics");
    // SetUp made this folder. With it gone, the only Data folder left is the one under share.
    std::filesystem::remove_all(dir / "Data");
    platform::SetProgramDirForTests(dir / "bin");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards oldXdg only tells
    // whether the variable was set at all.
    const std::string keep = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // The save folder is remembered once decided, so it is forgotten here, after the program
    // folder and the variable have changed.
    ForgetSaveRootForTests();
    LoadSettings();
    SaveSettings();
    EXPECT_TRUE(std::filesystem::exists(dir / "xdg" / "moonlite-drift" / "Log" / "MD_L012"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "moonlite-drift" / "Replay" / "No01"));
    EXPECT_FALSE(std::filesystem::exists(dir / "share" / "moonlite-drift" / "Data" / "Log"));
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
