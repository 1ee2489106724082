/*
 * Runs the effect functions against the game's own mixer and checks buffers, pan, volume, play
 * positions and errors. The fixture writes one generated wave file per table entry and opens the
 * mixer in manual mode, where sound advances by the frames a test renders, so positions are exact.
 * Tests then load the effects, play some and read either the mixer's call log or its buffer state.
 * The last test swaps the manual device for an SDL one that runs on its own thread.
 */
#include "game/audio/sound_effects.h"
#include "game/persistence/settings.h"
#include "mixer/wave_test_files.h"
#include "platform/files.h"
#include "platform/mixer/mixer.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace {

using namespace soundtest;

// Effect file i of the table holds (index of its first use + 1) * 10 frames, so a buffer's size
// tells which file it came from.
uint32_t FramesOf(const std::string& name) {
    // The search stops at the first match, so effects that share a file get the same size: a file
    // first used by id 4 has 50 frames. A name not in the table gives 0.
    for (int id = 0; id < md::kSoundEffectCount; ++id) {
        if (name == md::SoundEffectFiles[static_cast<size_t>(id)]) return static_cast<uint32_t>(id + 1) * 10;
    }
    return 0;
}

// Prepares files, settings and mixer for each test. It leaves the loading to the test, so that
// files can be damaged or the device closed beforehand.
class SoundEffects : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::make_unique<TempFolder>("effects");
        std::filesystem::create_directories(Dir() / "Data" / "Se");
        for (const char* name : md::SoundEffectFiles) {
            WavSpec spec;
            // A name the table repeats is simply written again with the same contents, since
            // FramesOf goes by its first use.
            spec.Data = ConstantFrames(FramesOf(name), 8000, 8000);
            WriteBytes(Dir() / "Data" / "Se" / name, MakeWav(spec));
        }
        platform::SetProgramDirForTests(Dir());
        // Makes a fatal error arrive as a platform::FatalError exception that a test can catch.
        platform::SetFatalThrowsForTests(true);
        md::Settings = md::SettingsState{};
        md::SoundEffects = md::SoundEffectsState{};
        // The output rate equals the rate of the generated files, so one rendered frame moves a
        // buffer on by exactly one frame.
        Mixer().OpenManual(22050);
    }
    void TearDown() override {
        // Also runs after tests that have released the effects themselves, so a second release has
        // to do no harm.
        md::ReleaseSoundEffects();
        Mixer().SetCallLog(false);
        platform::SetFatalThrowsForTests(false);
        platform::SetProgramDirForTests({});
    }
    static platform::Mixer& Mixer() { return md::EffectsMixer(); }
    // Translates an effect id into the mixer's buffer number, which is -1 after a release.
    static int Buffer(int id) { return md::SoundEffects.SoundBuffers[static_cast<size_t>(id)]; }
    static void Render(int frames) {
        // Two samples per frame, left and right. The sound is thrown away; rendering serves to
        // move the play positions.
        std::vector<int16_t> out(static_cast<size_t>(2 * frames));
        Mixer().Render(out.data(), frames);
    }
    const std::filesystem::path& Dir() const { return *dir_; }
    std::unique_ptr<TempFolder> dir_;
};

TEST_F(SoundEffects, SetUpLoadsThirteenBuffersFromTheEffectTable) {
    md::SetUpSoundEffects();
    // A set, so that two effects sharing one buffer would show as fewer than 13 entries. Effects
    // with the same file still need their own buffers to sound at the same time.
    std::set<int> ids;
    for (int id = 0; id < md::kSoundEffectCount; ++id) {
        const int buffer = Buffer(id);
        ASSERT_GE(buffer, 0) << id;
        ids.insert(buffer);
        // Each frame takes 4 bytes, two 16-bit samples: effect 0 has 10 frames and so 40 bytes.
        EXPECT_EQ(Mixer().SizeBytes(buffer), FramesOf(md::SoundEffectFiles[static_cast<size_t>(id)]) * 4)
            << id;
        EXPECT_EQ(Mixer().Frequency(buffer), 22050u);
    }
    EXPECT_EQ(ids.size(), 13u);
    // A second set-up replaces the buffers instead of adding to them.
    md::SetUpSoundEffects();
    EXPECT_EQ(Mixer().BuffersInUse(), 13);
    EXPECT_STREQ(md::SoundEffectFiles[9], "ES_Blast_00.wav");
    EXPECT_STREQ(md::SoundEffectFiles[11], "ES_Blast_01.wav");
}

TEST_F(SoundEffects, PansByPositionAndPlaysAtTheSetVolume) {
    md::SetUpSoundEffects();
    // The pan is 10 for each whole pixel from x = 180, with x rounded down: 359.9 becomes 359 and
    // gives 1790, and -0.5 becomes -1 and gives -1810. It is capped at 10000. The volume is 200
    // for each step below 5, so setting 1 gives -800.
    struct Case {
        int32_t Id;
        float X;
        int32_t SeVolume;
        int32_t Pan, Volume;
    };
    // clang-format off
    const Case cases[] = {
        {3,  0.0f,    1, -1800, -800},
        {5,  359.9f,  2, 1790,  -600},
        {0,  320.0f,  3, 1400,  -400},
        {12, 180.0f,  4, 0,     -200},
        {7,  179.5f,  5, -10,   0},
        {1,  -0.5f,   5, -1810, 0},
        {2,  1.0e9f,  3, 10000, -400},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.X << " volume " << c.SeVolume);
        md::Settings.SeVolume = c.SeVolume;
        EXPECT_EQ(md::EffectPan(c.X), c.Pan);
        EXPECT_EQ(md::EffectVolume(c.SeVolume), c.Volume);
        Mixer().SetCallLog(true);
        md::PlaySoundEffect(c.Id, c.X);
        const std::string b = std::to_string(Buffer(c.Id));
        // The buffer is stopped and rewound before pan and volume are set, and starts last, so no
        // sound comes out with the values of an earlier play. Taking the log also empties it for
        // the next case.
        EXPECT_EQ(Mixer().TakeCallLog(),
                  (std::vector<std::string>{
                      "stop " + b, "position " + b + " 0", "pan " + b + " " + std::to_string(c.Pan),
                      "volume " + b + " " + std::to_string(c.Volume), "play " + b + " once"}));
        EXPECT_TRUE(Mixer().IsPlaying(Buffer(c.Id)));
    }
    // An id outside the table is a fault of the game: fatal in checked builds, and nothing plays.
    platform::SetFatalThrowsForTests(true);
    // The nearest ids on either side of the valid range 0 to 12.
    for (int32_t id : {13, -1}) EXPECT_THROW(md::PlaySoundEffect(id, 0), platform::FatalError) << id;
    platform::SetFatalThrowsForTests(false);
    EXPECT_TRUE(Mixer().TakeCallLog().empty());
}

TEST_F(SoundEffects, RestartsFromTheBeginningAndVolumeZeroTouchesNothing) {
    md::SetUpSoundEffects();
    md::PlaySoundEffect(12, 100);
    Render(50);
    EXPECT_EQ(Mixer().Position(Buffer(12)), 50u * 4);
    md::PlaySoundEffect(12, 100);
    EXPECT_EQ(Mixer().Position(Buffer(12)), 0u);
    EXPECT_TRUE(Mixer().IsPlaying(Buffer(12)));
    // Moves the sound off its start, so that the check for 30 frames below can tell an untouched
    // buffer from a restarted one.
    Render(30);

    md::Settings.SeVolume = 0;
    Mixer().SetCallLog(true);
    md::PlaySoundEffect(12, 100);
    md::PlaySoundEffect(4, 100);
    md::PlayPairedEffect(md::SoundPair::A, 100);
    EXPECT_TRUE(Mixer().TakeCallLog().empty());
    EXPECT_TRUE(Mixer().IsPlaying(Buffer(12)));
    EXPECT_EQ(Mixer().Position(Buffer(12)), 30u * 4);
    EXPECT_FALSE(Mixer().IsPlaying(Buffer(4)));
    EXPECT_EQ(md::SoundEffects.EnemyBlastSoundToggle, 1); // the pair still takes its turn
}

TEST_F(SoundEffects, PairsAlternateTheirTwoBuffers) {
    md::SetUpSoundEffects();
    struct Case {
        md::SoundPair Pair;
        int Buffer;
    };
    // Each pair has its own turn: B gives 11, 10, 11 and A gives 9, 8, 9, however the two are
    // mixed. The higher id of a pair comes first.
    const Case sequence[] = {
        {md::SoundPair::B, 11},
        {md::SoundPair::B, 10},
        {md::SoundPair::A, 9 },
        {md::SoundPair::B, 11},
        {md::SoundPair::A, 8 },
        {md::SoundPair::A, 9 }
    };
    Mixer().SetCallLog(true);
    for (const Case& c : sequence) {
        md::PlayPairedEffect(c.Pair, 200);
        const auto log = Mixer().TakeCallLog();
        ASSERT_FALSE(log.empty());
        // Play is the last call for an effect, so the end of the log names the buffer that was
        // chosen.
        EXPECT_EQ(log.back(), "play " + std::to_string(Buffer(c.Buffer)) + " once");
    }
    // Two explosions in a row: the first keeps sounding while the second starts.
    md::SoundEffects = md::SoundEffectsState{md::SoundEffects.SoundBuffers, 0, 0};
    // Both turns are back at 0 here, so B begins with effect 11 again; after its three plays above
    // it would have gone on with 10.
    md::PlayPairedEffect(md::SoundPair::B, 50);
    Render(20);
    md::PlayPairedEffect(md::SoundPair::B, 300);
    EXPECT_TRUE(Mixer().IsPlaying(Buffer(11)));
    EXPECT_EQ(Mixer().Position(Buffer(11)), 20u * 4);
    EXPECT_TRUE(Mixer().IsPlaying(Buffer(10)));
}

TEST_F(SoundEffects, MissingOrBadFileIsFatalAndNamesTheFile) {
    struct Case {
        const char* File;
        std::vector<uint8_t> Contents; // empty: the file is removed
        const char* Reason;
    };
    // The second file announces 255 bytes after its RIFF header but ends after 12 in all. The
    // third is just as long but lacks the RIFF mark.
    const Case cases[] = {
        {"MS_Blast.wav",    {},                                                           "cannot read"         },
        {"ES_Blast_02.wav", {'R', 'I', 'F', 'F', 0xff, 0, 0, 0, 'W', 'A', 'V', 'E'},      "truncated RIFF"      },
        {"Item.wav",        {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!'}, "not a RIFF/WAVE file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // Writes all files again, so that the damage of the previous case is gone and just one
        // file is bad.
        SetUp();
        const auto path = Dir() / "Data" / "Se" / c.File;
        if (c.Contents.empty()) {
            std::filesystem::remove(path);
        } else {
            WriteBytes(path, c.Contents);
        }
        try {
            md::SetUpSoundEffects();
            ADD_FAILURE() << "no fatal error";
        } catch (const platform::FatalError& e) {
            EXPECT_NE(e.What.find(std::string("Data/Se/") + c.File), std::string::npos) << e.What;
            EXPECT_NE(e.What.find(c.Reason), std::string::npos) << e.What;
        }
        // A set-up that failed midway may already hold buffers. They go back before the next SetUp
        // clears the state that knows their numbers.
        md::ReleaseSoundEffects();
    }
}

TEST_F(SoundEffects, ReleaseStopsAndReleasesInIdOrderThenClosesTheDevice) {
    md::SetUpSoundEffects();
    md::PlaySoundEffect(2, 10);
    Mixer().SetCallLog(true);
    md::ReleaseSoundEffects();
    std::vector<std::string> expected;
    for (int id = 0; id < md::kSoundEffectCount; ++id) {
        // On the freshly opened mixer the buffer numbers equal the effect ids. All thirteen are
        // stopped, though just effect 2 was playing.
        expected.push_back("stop " + std::to_string(id));
        expected.push_back("release " + std::to_string(id));
    }
    EXPECT_EQ(Mixer().TakeCallLog(), expected);
    EXPECT_EQ(Mixer().BuffersInUse(), 0);
    EXPECT_FALSE(Mixer().IsOpen());
    EXPECT_EQ(Buffer(0), -1);
    md::PlaySoundEffect(2, 10); // after release: nothing, and no crash
}

TEST_F(SoundEffects, SetUpOpensTheSoundDeviceWhenNoneIsOpen) {
    // The fixture has opened the manual device, which would otherwise be kept.
    Mixer().Close();
    // Must be set before SDL opens its audio. The dummy driver consumes sound without any
    // hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    md::SetUpSoundEffects();
    EXPECT_EQ(Mixer().Kind(), platform::DeviceKind::Sdl);
    EXPECT_EQ(Mixer().BuffersInUse(), 13);
    md::PlaySoundEffect(0, 320);
    // The device's own thread takes the sound up.
    for (int i = 0; i < 400 && !Mixer().FirstSampleTime(Buffer(0)); ++i) {
        // Waits at most 400 * 5 ms = 2 seconds and stops early once the first sample has been
        // taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Mixer().FirstSampleTime(Buffer(0)).has_value());
}

} // namespace
