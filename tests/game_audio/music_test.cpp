/*
 * Checks which music library calls the game makes, and in which order, for given settings and
 * states of play. A test builds a temporary program folder, hands recording fakes to the game or
 * lets it load the real library, then calls the game's music functions and compares the recorded
 * calls or the library's own answer. The call list, the playing flag and md::Settings outlive a
 * single test, so rounds that compare calls clear the list first, and tests that change the
 * settings put the defaults back.
 */
#include "game/audio/music.h"
#include "game/audio/quiet_audio.h"
#include "game/bool16.h"
#include "game/persistence/settings.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program's folder of a test: the build's real libwarble.so linked in, and Data/Bgm.
struct ProgramFolder {
    fs::path Dir;
    explicit ProgramFolder(const char* tag, bool withLibrary = true) {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; remove_all then clears what an earlier process with the same id may have left.
        Dir = fs::temp_directory_path() / ("md_music_" + std::string(tag) + "_" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "Data" / "Bgm");
        // Tests that use fakes or want a broken library pass false, so that the library's place in
        // the folder stays empty for them.
        if (withLibrary)
            fs::create_symlink(fs::path(MD_DIST_DIR) / md::MusicLibraryFile, Dir / md::MusicLibraryFile);
        platform::SetProgramDirForTests(Dir);
    }
    ~ProgramFolder() {
        // The binding is reset while the folder still exists, because a library loaded through the
        // link in it belongs to this test and must not carry over to the next.
        md::ResetMusicBindingForTests();
        fs::remove_all(Dir);
    }
    // Writes a minimal MIDI file and returns its path, which is also the text the fake ReadFile
    // records. The track length of 13 counts the bytes after it: 4 for note on, 5 for note off and
    // 4 for end of track. The delay 0x8F 0x00 is 15 * 128 = 1920 ticks, or four beats of 480.
    fs::path AddSong(const std::string& name) const {
        // Format 0, division 480: one long note, then the end of the track.
        const std::vector<uint8_t> song = {'M',  'T',  'h',  'd',  0,    0,   0, 6,    0,    0,    0,    1,
                                           0x01, 0xE0, 'M',  'T',  'r',  'k', 0, 0,    0,    13,   0x00, 0x90,
                                           60,   100,  0x8F, 0x00, 0x80, 60,  0, 0x00, 0xFF, 0x2F, 0x00};
        const fs::path p = Dir / "Data" / "Bgm" / (name + ".mid");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the song is complete on disk before anyone reads it.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
        return p;
    }
};

// Stand-ins for the library that write down every call.
std::vector<std::string> calls;
// What the fake IsPlay answers. Play sets it to 1 and Stop to 0, while FadeOut leaves it alone, so
// a song that is fading still counts as playing.
int32_t fakePlaying = 0;
// The lambdas capture nothing and reach the record through namespace variables. In each, the comma
// operator first notes the call and then yields the return value. Exports not set here keep the
// defaults of MusicExports; a test that needs more of them adds its own.
md::MusicExports RecordingExports() {
    md::MusicExports e;
    e.MTReadFile = [](const char* path) { return calls.push_back(std::string("ReadFile ") + path), 1; };
    e.MTPlay = [] { return calls.push_back("Play"), fakePlaying = 1; };
    e.MTStop = [] { return calls.push_back("Stop"), fakePlaying = 0, 1; };
    e.MTFadeOut = [](int32_t ms) { return calls.push_back("FadeOut " + std::to_string(ms)), 1; };
    e.MTSetLoop = [](int32_t f) { return calls.push_back("SetLoop " + std::to_string(f)), 0; };
    e.MTSetVolume = [](int32_t p) { return calls.push_back("SetVolume " + std::to_string(p)), 0; };
    e.MTIsPlay = [] { return calls.push_back("IsPlay"), fakePlaying; };
    return e;
}

TEST(Music, StageSongNamesHaveTwoDigits) {
    // Stages count from 0 but file names from 1, so index 4 gives 05.
    EXPECT_EQ(md::StageMusicName(0), "stg01");
    EXPECT_EQ(md::StageMusicName(4), "stg05");
}

TEST(Music, CallSequenceFollowsTheVolumeTheFileAndWhatPlays) {
    ProgramFolder folder("calls", false);
    const std::string song = folder.AddSong("stg03").string();
    struct Case {
        const char* Why;
        int32_t Volume;
        int32_t Playing;
        std::string Name;
        std::vector<std::string> Calls;
    };
    // The library volume is 25 times the setting: 5 gives 125 and 3 gives 75. The loop flag and
    // the volume are set after the file is read and before Play. For the missing song the list
    // ends at IsPlay, so the file's absence is noticed before ReadFile.
    const Case cases[] = {
        {"volume 0: no call at all",                     0, 1, "stg03", {}                                                                          },
        {"volume 5: library volume 125",
         5,                                                 0,
         "stg03",                                                       {"IsPlay", "ReadFile " + song, "SetLoop -1", "SetVolume 125", "Play"}       },
        {"a song playing is stopped first",
         3,                                                 1,
         "stg03",                                                       {"IsPlay", "Stop", "ReadFile " + song, "SetLoop -1", "SetVolume 75", "Play"}},
        {"a missing file leaves the game without music", 2, 0, "stg09", {"IsPlay"}                                                                  },
    };
    for (const Case& c : cases) {
        md::UseMusicExportsForTests(RecordingExports());
        md::Settings.BgmVolume = c.Volume;
        // Set anew for each case, since the fake Play and Stop of the case before have changed it.
        fakePlaying = c.Playing;
        calls.clear();
        md::PlayStageMusic(c.Name, md::True16);
        EXPECT_EQ(calls, c.Calls) << c.Why;
    }
    md::Settings = md::SettingsState{};
}

TEST(Music, StopAndFadeOutCallTheLibraryOnlyWhileASongPlays) {
    ProgramFolder folder("stop", false);
    md::UseMusicExportsForTests(RecordingExports());
    // With a song playing, both functions ask IsPlay for themselves. The fake fade does not end
    // the song, which is why StopMusic still finds it playing and calls Stop.
    for (int32_t playing : {0, 1}) {
        fakePlaying = playing;
        calls.clear();
        md::FadeOutMusic(5000);
        md::StopMusic();
        const std::vector<std::string> expected =
            playing ? std::vector<std::string>{"IsPlay", "FadeOut 5000", "IsPlay", "Stop"}
                    : std::vector<std::string>{"IsPlay", "IsPlay"};
        EXPECT_EQ(calls, expected) << "playing " << playing;
    }
}

// A replay seek moves the song by the frames' time in its own beats, looped over its length; a
// song it cannot count in, no song, the music off or a quiet scope: no move.
TEST(Music, MoveMusicToCountsTheTimeInTheSongsBeatsAndLoopsIt) {
    ProgramFolder folder("move", false);
    // Static so that the captureless lambdas below can read the values of the current case.
    static int32_t division, tempo;
    struct Case {
        const char* Why;
        int32_t Ms, Division, Tempo, Playing, Volume;
        bool Quiet;
        std::vector<std::string> Calls;
    };
    // 15000 ms at 150 beats a minute are 37.5 beats, times 480 ticks = 18000. 200000 ms are 500
    // beats = 240000 ticks, and modulo the length of 100000 that leaves 40000. In 0xE728 the top
    // bit is set, which in a MIDI header marks time code instead of ticks per beat.
    const Case cases[] = {
        {"15 s at 150 beats of 480 ticks",  15000,  480,    150, 1, 3, false, {"IsPlay", "SetPlayCount 18000"}},
        {"past the end: looped",            200000, 480,    150, 1, 3, false, {"IsPlay", "SetPlayCount 40000"}},
        {"time code division: not counted", 15000,  0xE728, 150, 1, 3, false, {"IsPlay"}                      },
        {"no tempo",                        15000,  480,    0,   1, 3, false, {"IsPlay"}                      },
        {"no song playing",                 15000,  480,    150, 0, 3, false, {"IsPlay"}                      },
        {"music off",                       15000,  480,    150, 1, 0, false, {}                              },
        {"quiet",                           15000,  480,    150, 1, 3, true,  {}                              },
    };
    for (const Case& c : cases) {
        md::MusicExports e = RecordingExports();
        e.MTSetPlayCount = [](int32_t t) { return calls.push_back("SetPlayCount " + std::to_string(t)), 0; };
        e.MTGetLength = [] { return int32_t{100000}; };
        e.MTGetTempo = [] { return tempo; };
        e.MTGetHeader = [](void* h) {
            auto* b = static_cast<uint8_t*>(h);
            // The header is filled in with the low byte first: 480 is 0x01E0, so byte 8 gets 0xE0
            // and byte 9 gets 0x01. The song file itself stores the same number high byte first.
            b[8] = static_cast<uint8_t>(division & 0xFF);
            b[9] = static_cast<uint8_t>(division >> 8);
            return h;
        };
        md::UseMusicExportsForTests(e);
        division = c.Division, tempo = c.Tempo, fakePlaying = c.Playing;
        md::Settings.BgmVolume = c.Volume;
        calls.clear();
        if (c.Quiet) {
            // The object silences the calls for as long as it lives, here to the end of the block.
            // Volume and playing flag would both allow music in this case, so the empty list is
            // owed to the scope alone.
            const md::QuietAudio quiet;
            md::MoveMusicTo(c.Ms);
            md::PlayStageMusic("stg01", md::True16);
            md::StopMusic();
        } else {
            md::MoveMusicTo(c.Ms);
        }
        EXPECT_EQ(calls, c.Calls) << c.Why;
    }
    md::Settings = md::SettingsState{};
}

TEST(Music, TheRealLibraryPlaysAndStopsTheStageSong) {
    ProgramFolder folder("real");
    folder.AddSong("stg02");
    md::Settings.BgmVolume = 4;
    md::PlayStageMusic(md::StageMusicName(1), md::True16);
    // Asserted before the exports are called directly, because without a bound library there would
    // be nothing to call through.
    ASSERT_TRUE(md::MusicBinding.Bound);
    ASSERT_NE(md::MusicBinding.Library, nullptr);
    EXPECT_EQ(md::MusicBinding.Exports.MTIsPlay(), 1);
    md::StopMusic();
    EXPECT_EQ(md::MusicBinding.Exports.MTIsPlay(), 0);
    // The stage song was stopped just before, so a 1 from the library here would mean that the
    // missing file had started something.
    md::PlayStageMusic("stg07", md::True16); // no such file
    EXPECT_EQ(md::MusicBinding.Exports.MTIsPlay(), 0);
    md::Settings = md::SettingsState{};
}

// A missing library, and a FIFO or a folder in its place, end the program with a clear message at
// once: the FIFO is refused by its type, never opened (opening it would wait for a writer for ever).
TEST(Music, ALibraryMissingOrNoFileEndsTheProgramWithAClearMessage) {
    struct Case {
        const char* Name;
        // Puts the case's obstacle where the library belongs. A failed assertion inside it leaves
        // this function but not the test.
        void (*Make)(const fs::path& library);
        const char* Expect;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {},                                             ""                  },
        {"FIFO",    [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"folder",  [](const fs::path& p) { fs::create_directory(p); },                 "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder(c.Name, false);
        folder.AddSong("stg01");
        c.Make(folder.Dir / md::MusicLibraryFile);
        platform::SetFatalThrowsForTests(true);
        md::Settings.BgmVolume = 0;
        // Stands outside the try block, so a fatal error thrown this early fails the test instead
        // of passing for the expected one.
        md::PlayStageMusic("stg01", md::True16); // music off: the library is not needed yet
        md::Settings = md::SettingsState{};
        try {
            md::StopMusic();
            ADD_FAILURE() << "no fatal error";
        } catch (const platform::FatalError& e) {
            EXPECT_NE(e.What.find("cannot load the music library"), std::string::npos) << e.What;
            EXPECT_NE(e.What.find((folder.Dir / md::MusicLibraryFile).string()), std::string::npos) << e.What;
            EXPECT_NE(e.What.find(c.Expect), std::string::npos) << e.What;
        }
        platform::SetFatalThrowsForTests(false);
    }
}

// The synthesizer's OpenMP workers must sleep between tasks: the policy is set unless the user set
// one (libgomp reads it once, when the library is opened).
TEST(Music, PrepareMusicEnvironmentAsksForSleepingWorkersAndKeepsTheUsersChoice) {
    const char* before = std::getenv("OMP_WAIT_POLICY");
    // Copied, because the setenv and unsetenv calls below may invalidate the text that getenv
    // points to. Afterwards the pointer serves just to tell whether the variable was set.
    const std::string saved = before ? before : "";
    struct Case {
        const char* Set; // null: not set
        const char* Expected;
    };
    // The upper-case row shows that a user's value is left exactly as spelled, not replaced by an
    // equivalent one.
    for (const Case& c : {
             Case{nullptr,   "passive"},
             Case{"active",  "active" },
             Case{"PASSIVE", "PASSIVE"}
    }) {
        if (c.Set)
            setenv("OMP_WAIT_POLICY", c.Set, 1);
        else
            unsetenv("OMP_WAIT_POLICY");
        md::PrepareMusicEnvironment();
        const char* now = std::getenv("OMP_WAIT_POLICY");
        ASSERT_NE(now, nullptr) << (c.Set ? c.Set : "(unset)");
        EXPECT_STREQ(now, c.Expected);
    }
    if (before)
        setenv("OMP_WAIT_POLICY", saved.c_str(), 1);
    else
        unsetenv("OMP_WAIT_POLICY");
}

} // namespace
