/*
 * Tests platform::Mixer through its public calls: volume and pan, copies, limiting, resampling,
 * looping, lost memory, the call log and the kinds of device. Most tests open a manual device,
 * whose cursors move when Pull renders frames, so the exact samples can be worked out by hand. The
 * silent device runs on a clock the test sets, and the SDL tests run in real time and have to
 * wait. Sounds are interleaved 16-bit stereo at 4 bytes a frame, which is why byte positions are
 * written as frames times 4.
 */
#include "mixer/wave_test_files.h"
#include "platform/mixer/mixer.h"
#include "platform/mixer/wave_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

using platform::Mixer;
using platform::SampleData;
using platform::Sound;

// Expects left and right values in turn, so the vector needs an even size. The byte count is
// worked out from the frames and not from the vector: 2000 values are 1000 frames, or 4000 bytes
// at the default block size.
Sound MakeSound(std::vector<int16_t> samples, uint32_t rate, uint32_t blockAlign = 4) {
    auto data = std::make_shared<SampleData>();
    data->Samples = std::move(samples);
    Sound s;
    s.Data = data;
    s.Rate = rate;
    s.BlockAlign = blockAlign;
    s.DataBytes = data->Frames() * blockAlign;
    return s;
}

// The same value on both channels, so any difference in the output comes from pan.
Sound Constant(uint32_t frames, int16_t value, uint32_t rate) {
    return MakeSound(std::vector<int16_t>(2 * frames, value), rate);
}

// Left and right of frame i rise by step per frame from 0.
Sound Ramp(uint32_t frames, int16_t step, uint32_t rate) {
    std::vector<int16_t> s;
    for (uint32_t i = 0; i < frames; ++i) {
        // The product has to fit into 16 bits: with a step of 1000 that holds up to frame 32.
        // Tests with a steep ramp must read only its beginning.
        s.push_back(static_cast<int16_t>(i * step));
        s.push_back(static_cast<int16_t>(-static_cast<int>(i) * step));
    }
    return MakeSound(std::move(s), rate);
}

std::vector<int16_t> Pull(Mixer& m, int frames) {
    // Filled with a value no test expects, so a sample that Render failed to write would show up,
    // even where silence is due.
    std::vector<int16_t> out(static_cast<size_t>(2 * frames), 12345);
    m.Render(out.data(), frames);
    return out;
}

double ExpectedGain(int32_t hundredths) {
    // The unit is a hundredth of a decibel, so the factor is 10 to the power of hundredths / 2000:
    // -600 gives about 0.501. From -10000 down the channel is fully silent.
    return hundredths <= -10000 ? 0.0 : std::pow(10.0, hundredths / 2000.0);
}

TEST(Mixer, RendersVolumeAndPanByTheDecibelLaw) {
    struct Case {
        // Pan lowers the channel on the far side and adds to the volume. Volume -400 with pan 1400
        // gives left -1800 and right -400; volume -9000 with pan -2000 would give right -11000,
        // which stops at -10000.
        int32_t Volume, Pan;
        int32_t LeftAttenuation, RightAttenuation; // what each channel should get
    };
    // clang-format off
    const Case cases[] = {
        {0,      0,      0,      0},
        {-600,   0,      -600,   -600},
        {0,      -1800,  0,      -1800},  // left edge of the playfield: right channel quieter
        {0,      1790,   -1790,  0},
        {-400,   1400,   -1800,  -400},
        {-800,   -200,   -800,   -1000},
        {-10000, 0,      -10000, -10000},
        {0,      -10000, 0,      -10000},
        {0,      10000,  -10000, 0},
        {-9000,  -2000,  -9000,  -10000},
        {500,    20000,  -10000, 0},      // limited to 0 and 10000
    };
    // clang-format on
    Mixer m;
    m.OpenManual(22050);
    // A level of 20000 stays below the point where the final mix starts to be limited, so gain
    // alone shapes the result.
    const int id = m.CreateBuffer(Constant(1000, 20000, 22050));
    ASSERT_GE(id, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.Volume << " pan " << c.Pan);
        ASSERT_TRUE(m.SetVolume(id, c.Volume));
        ASSERT_TRUE(m.SetPan(id, c.Pan));
        // Back to the start for each case, so that the sound cannot run out on the way through the
        // table.
        ASSERT_TRUE(m.SetPosition(id, 0));
        ASSERT_TRUE(m.Play(id, false));
        const auto out = Pull(m, 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(out[2 * i], 20000 * ExpectedGain(c.LeftAttenuation), 1.0);
            EXPECT_NEAR(out[2 * i + 1], 20000 * ExpectedGain(c.RightAttenuation), 1.0);
        }
        m.Stop(id);
    }
    // The values read back are the limited ones from the last case: 500 became 0 and 20000 became
    // 10000.
    EXPECT_EQ(m.Volume(id), 0);
    EXPECT_EQ(m.Pan(id), 10000);
}

TEST(Mixer, CopiesShareMemoryAndSoundTogether) {
    Mixer m;
    m.OpenManual(22050);
    const int a = m.CreateBuffer(Constant(500, 6000, 22050));
    const int b = m.Duplicate(a);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(m.SharesMemory(a, b));
    m.SetPan(b, -10000); // the copy only on the left
    m.Play(a, false);
    m.Play(b, false);
    auto out = Pull(m, 4);
    // Left has both sounds, 6000 + 6000. Right has only the original, as the copy is panned fully
    // away from it.
    EXPECT_EQ(out[0], 12000);
    EXPECT_EQ(out[1], 6000);
    // Each copy has its own cursor: stopping one leaves the other sounding.
    m.Stop(a);
    out = Pull(m, 4);
    EXPECT_EQ(out[0], 6000);
    EXPECT_EQ(out[1], 0);
    // Positions are in bytes. The stopped original played 4 frames, and the copy went on to 8.
    EXPECT_EQ(m.Position(a), 4u * 4u);
    EXPECT_EQ(m.Position(b), 8u * 4u);
    // Releasing the original keeps the copy's memory alive.
    m.Release(a);
    out = Pull(m, 4);
    EXPECT_EQ(out[0], 6000);
    // Limited instead of wrapped when many copies add up: 54000 on the left, 48000 on the right.
    std::vector<int> copies;
    for (int i = 0; i < 8; ++i) {
        copies.push_back(m.Duplicate(b));
        // Set outright, so the result does not depend on whether a copy takes over the pan of its
        // source.
        m.SetPan(copies.back(), 0);
        m.Play(copies.back(), false);
    }
    out = Pull(m, 1);
    // Both sums are above the limit, yet the larger one must still come out larger.
    EXPECT_GT(out[0], out[1]);
    EXPECT_GT(out[1], 23198);
    EXPECT_LT(out[0], 32767);
}

// The final mix of many sounds: a sum up to -3 dBFS comes out exactly as it went in; above that,
// louder stays louder, nothing reaches full scale (no hard clip, no wrap), and each changed sample
// is counted. Sums from copies of one constant sound, up to thirteen at full scale.
TEST(Mixer, TheFinalMixIsUntouchedBelowTheKneeAndNeverClipsAbove) {
    // Copies times Value is the sum to be mixed. Two times 11599 is 23198, the last sum left
    // alone, while two times 12000 is already limited.
    struct Case {
        int Copies;
        int16_t Value;
        bool Limited;
    };
    // clang-format off
    const Case cases[] = {
        {1, 20000, false}, {2, 11599, false}, {1, -23198, false}, {2, 12000, true}, {1, 32767, true},
        {3, 20000, true},  {3, -20000, true}, {13, 32767, true},  {13, -32768, true},
    };
    // clang-format on
    int previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Copies) + " x " + std::to_string(c.Value));
        // A new mixer for each case, so that the limiter count starts at zero.
        Mixer m;
        m.OpenManual(22050);
        const int first = m.CreateBuffer(Constant(64, c.Value, 22050));
        m.Play(first, false);
        // Counts from 1 because the first sound is already playing. Nothing has been rendered yet,
        // so all the copies run in step.
        for (int i = 1; i < c.Copies; ++i) m.Play(m.Duplicate(first), false);
        const std::vector<int16_t> out = Pull(m, 16);
        // Kept as an int: thirteen times 32767 is 425971, far beyond 16 bits.
        const int sum = c.Copies * c.Value;
        for (int16_t sample : out) {
            if (!c.Limited) {
                EXPECT_EQ(sample, sum);
                continue;
            }
            EXPECT_GT(std::abs(sample), 23198);
            EXPECT_LT(std::abs(sample), 32767);
            EXPECT_LT(std::abs(sample), std::abs(sum));
            EXPECT_EQ(sample < 0, sum < 0);
        }
        // 16 stereo frames are 32 samples, and each of them is changed because the sound is
        // constant.
        EXPECT_EQ(m.TakeLimiterStats().Limited, c.Limited ? 32u : 0u);
        EXPECT_EQ(m.TakeLimiterStats().Limited, 0u); // taken
        // Positive sums come in rising order: the curve keeps them in that order.
        if (c.Limited && sum > 0) {
            // Strictly greater, so two different sums may not end on the same output even far
            // above the limit: 24000, 32767, 60000 and 425971 each have to come out louder than
            // the one before.
            EXPECT_GT(out[0], previous);
            previous = out[0];
        }
    }
}

TEST(Mixer, CursorAdvancesAtTheSetFrequency) {
    struct Case {
        uint32_t Frequency;
        // 4410 device frames are a tenth of a second, so this is a tenth of the frequency. 11025
        // gives 1102.5, cut to 1102. 0 means the sound's own rate of 22050, and 50 is raised to
        // 100 and gives 10.
        uint32_t ExpectedFrames; // after 4410 device frames at 44100 Hz
    };
    const Case cases[] = {
        {22050, 2205},
        {44100, 4410},
        {11025, 1102},
        {0,     2205},
        {88200, 8820},
        {50,    10  }
    };
    Mixer m;
    m.OpenManual(44100);
    // 22050 frames, more than the 8820 the fastest case uses, so the sound never reaches its end
    // and rewinds.
    const int id = m.CreateBuffer(Constant(22050, 100, 22050));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Frequency);
        m.SetPosition(id, 0);
        m.SetFrequency(id, c.Frequency);
        m.Play(id, false);
        Pull(m, 4410);
        EXPECT_EQ(m.Position(id), c.ExpectedFrames * 4);
        m.Stop(id);
    }
    EXPECT_EQ(m.Frequency(id), 100u); // 50 Hz is limited to 100
    EXPECT_EQ(m.SizeBytes(id), 22050u * 4);
}

TEST(Mixer, ResamplesByLinearInterpolation) {
    Mixer m;
    m.OpenManual(44100);
    // The cursor moves half a frame for each device frame, so every second output lies midway
    // between two source frames: 0, 500, 1000, 1500.
    const int id = m.CreateBuffer(Ramp(100, 1000, 22050));
    m.Play(id, false);
    const auto out = Pull(m, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[2 * i], 500 * i) << i;
        EXPECT_EQ(out[2 * i + 1], -500 * i) << i;
    }
}

TEST(Mixer, PlaysOnceOrLooping) {
    Mixer m;
    // The device and the sound both run at 1000 Hz, so one output frame is one frame of the sound
    // and the indexes below can be read directly.
    m.OpenManual(1000);
    const int id = m.CreateBuffer(Ramp(100, 10, 1000));
    m.Play(id, false);
    auto out = Pull(m, 150);
    // Frame 99 is the last one, with 99 * 10 = 990; after it comes silence.
    EXPECT_EQ(out[2 * 99], 990);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_EQ(out[2 * 149], 0);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_EQ(m.Position(id), 0u); // a sound that ran out is back at its start

    m.Play(id, true);
    out = Pull(m, 250);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_EQ(out[2 * 101], 10);
    // 250 frames are two and a half rounds, so output 249 is frame 49 of the sound and the cursor
    // then stands at frame 50.
    EXPECT_EQ(out[2 * 249], 490);
    EXPECT_TRUE(m.IsPlaying(id));
    EXPECT_EQ(m.Position(id), 50u * 4);

    // Stop keeps the position; play continues from it; a set position rewinds.
    m.Stop(id);
    out = Pull(m, 10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(m.Position(id), 50u * 4);
    m.Play(id, false);
    out = Pull(m, 1);
    // Goes on at frame 50, where it was stopped: 50 * 10 = 500.
    EXPECT_EQ(out[0], 500);
    // The sound is still playing here, so this moves the cursor of a running sound. Byte 31 lies
    // in frame 7, hence the 70 below.
    m.SetPosition(id, 7 * 4 + 3); // inside a frame: the frame it starts in
    out = Pull(m, 1);
    EXPECT_EQ(out[0], 70);
    m.SetPosition(id, 1000000); // past the end: the sound ends at once
    out = Pull(m, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(m.IsPlaying(id));

    // A loop shorter than one step of the cursor wraps within itself.
    const int tiny = m.CreateBuffer(Ramp(3, 10, 1000));
    m.SetFrequency(tiny, 100000); // 100 frames of the sound per device frame
    m.Play(tiny, true);
    out = Pull(m, 4);
    // The cursor visits 0, 100, 200 and 300, which are frames 0, 1, 2 and 0 of the three, so the
    // output is 0, 10, 20, 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[2 * i], 10 * (i * 100 % 3)) << i;
    EXPECT_EQ(m.Position(tiny), 400u % 3 * 4);
}

TEST(Mixer, LimitsAndBadIds) {
    // Room for two buffers, so the limit is soon reached. Copies take up a place just like sounds
    // of their own.
    Mixer m(2);
    EXPECT_EQ(m.CreateBuffer(Constant(10, 1, 22050)), -1); // no device open
    m.OpenManual();
    const int a = m.CreateBuffer(Constant(10, 1, 22050));
    const int b = m.Duplicate(a);
    ASSERT_GE(b, 0);
    EXPECT_EQ(m.CreateBuffer(Constant(10, 1, 22050)), -1);
    EXPECT_EQ(m.Duplicate(a), -1);
    EXPECT_EQ(m.CreateBuffer(Sound{}), -1);
    m.Release(a);
    EXPECT_EQ(m.BuffersInUse(), 1);
    // The released place can be used again.
    EXPECT_GE(m.CreateBuffer(Constant(10, 1, 22050)), 0);
    // One below the first id, one past the last id of a mixer for two, and one far outside.
    for (int bad : {-1, 2, 99}) {
        EXPECT_FALSE(m.Play(bad, false));
        EXPECT_FALSE(m.Stop(bad));
        EXPECT_FALSE(m.SetVolume(bad, 0));
        EXPECT_FALSE(m.SetPan(bad, 0));
        EXPECT_FALSE(m.SetFrequency(bad, 22050));
        EXPECT_FALSE(m.SetPosition(bad, 0));
        EXPECT_EQ(m.Position(bad), 0u);
        EXPECT_EQ(m.Duplicate(bad), -1);
    }
    m.Close();
    EXPECT_EQ(m.BuffersInUse(), 0);
    // Closing frees the buffers, so an id from before no longer works.
    EXPECT_FALSE(m.Play(b, false));
}

TEST(Mixer, LostMemoryIsRestoredAndRefilled) {
    Mixer m;
    m.OpenManual(22050);
    const Sound sound = Constant(100, 3000, 22050);
    const int a = m.CreateBuffer(sound);
    const int b = m.Duplicate(a);
    m.LoseMemoryForTests(b);
    EXPECT_TRUE(m.IsLost(b));
    EXPECT_FALSE(m.IsLost(a));
    // A lost buffer does not play until it has been filled again.
    EXPECT_FALSE(m.Play(b, false));
    SampleData wrongSize;
    wrongSize.Samples.assign(10, 0);
    // Refused because the size has to match what the buffer held: 10 values against 200.
    EXPECT_FALSE(m.Restore(b, wrongSize));
    ASSERT_TRUE(m.Restore(b, *sound.Data));
    EXPECT_FALSE(m.IsLost(b));
    // The refilled copy has memory of its own now and no longer shares with the original, which
    // was never lost.
    EXPECT_FALSE(m.SharesMemory(a, b));
    ASSERT_TRUE(m.Play(b, false));
    EXPECT_EQ(Pull(m, 1)[0], 3000);
}

TEST(Mixer, LogsSoundCalls) {
    Mixer m;
    m.OpenManual();
    // Switched on after the device was opened, so the log starts with the first sound call.
    m.SetCallLog(true);
    const int a = m.CreateBuffer(Constant(10, 1, 22050));
    const int b = m.Duplicate(a);
    m.Stop(a);
    m.SetPosition(a, 0);
    m.SetPan(a, 1400);
    m.SetVolume(a, -400);
    m.SetFrequency(b, 0);
    m.Play(a, false);
    m.Play(b, true);
    m.Release(b);
    // The log shows values as they take effect: frequency 0 is written as the sound's own 22050.
    // The 40 bytes are 10 frames of 4.
    EXPECT_EQ(m.TakeCallLog(),
              (std::vector<std::string>{"create 0 rate 22050 bytes 40", "duplicate 1 of 0", "stop 0",
                                        "position 0 0", "pan 0 1400", "volume 0 -400", "frequency 1 22050",
                                        "play 0 once", "play 1 loop", "release 1"}));
    EXPECT_TRUE(m.TakeCallLog().empty());
}

TEST(Mixer, SilentDeviceKeepsTime) {
    // Nanoseconds. The clock does not start at 0, so only time since the device was opened may
    // count.
    uint64_t now = 5'000'000'000;
    Mixer m;
    // At 1000 Hz one device frame lasts a millisecond. The clock is taken by reference, so raising
    // now moves the device on.
    m.OpenSilent([&] { return now; }, 1000);
    EXPECT_EQ(m.Kind(), platform::DeviceKind::Silent);
    const int once = m.CreateBuffer(Constant(1000, 100, 1000));
    const int loop = m.Duplicate(once);
    // Two frames of the sound for each device frame, so the loop's position is twice the
    // milliseconds passed, modulo its 1000 frames.
    m.SetFrequency(loop, 2000);
    m.Play(once, false);
    m.Play(loop, true);
    now += 250'000'000; // 250 device frames
    // Nothing is rendered in this test: asking for the position is enough to bring the mixer up to
    // the clock.
    EXPECT_EQ(m.Position(once), 250u * 4);
    EXPECT_EQ(m.Position(loop), 500u * 4);
    EXPECT_TRUE(m.FirstSampleTime(once).has_value());
    now += 500'000'000;
    EXPECT_EQ(m.Position(once), 750u * 4);
    EXPECT_EQ(m.Position(loop), 500u * 4); // 2000 frames: wrapped twice... to 1500 mod 1000
    now += 300'000'000;
    // 1050 ms have passed, more than the sound's 1000 frames, so it has ended and gone back to its
    // start. The loop is at 2100, which is frame 100.
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_EQ(m.Position(once), 0u);
    EXPECT_TRUE(m.IsPlaying(loop));
    EXPECT_EQ(m.Position(loop), 100u * 4);
    now += 3600'000'000'000ull; // an hour idle
    EXPECT_TRUE(m.IsPlaying(loop));
    // An hour adds 7,200,000 frames, an exact number of rounds, so the position is the same as
    // before.
    EXPECT_EQ(m.Position(loop), 100u * 4);
}

// SDL reads the driver name when its audio part starts.
void UseDriver(const char* name) {
    // Overwrites an earlier choice, so a test can pick its driver whatever ran before it. Call it
    // before the mixer opens.
    setenv("SDL_AUDIODRIVER", name, 1);
}

template <typename Pred> bool WaitFor(Pred pred) {
    // Polls every 5 ms and gives up after 400 rounds, about two seconds, so a stuck device fails
    // the test instead of hanging it. The last check below decides the result.
    for (int i = 0; i < 400 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pred();
}

TEST(Mixer, DummyDriverOpensAndItsCursorsMove) {
    UseDriver("dummy");
    Mixer m;
    ASSERT_TRUE(m.OpenSdl()) << m.LastError();
    EXPECT_EQ(m.Kind(), platform::DeviceKind::Sdl);
    const int id = m.CreateBuffer(Constant(44100, 100, 44100));
    const auto before = std::chrono::steady_clock::now();
    m.Play(id, true);
    // The device runs on its own here, so the test can only wait for the cursor to move, not count
    // on an exact position.
    EXPECT_TRUE(WaitFor([&] { return m.Position(id) > 0; }));
    const auto first = m.FirstSampleTime(id);
    ASSERT_TRUE(first.has_value());
    EXPECT_GE(*first, before);
    m.Close();
    EXPECT_FALSE(m.IsOpen());
}

TEST(Mixer, DiskDriverWritesTheMixedSamples) {
    const auto dir = soundtest::FreshDir("mixer_disk");
    const auto file = dir / "out.raw";
    UseDriver("disk");
    // Set before the device is opened, because the disk driver reads these variables when it
    // starts.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    Mixer m;
    ASSERT_TRUE(m.OpenSdl(22050, 256)) << m.LastError();
    // 1500 is not a multiple of the 256 frames in a device buffer, so the sound ends inside one
    // and the rest of that buffer must be silent.
    const int id = m.CreateBuffer(Constant(1500, 16000, 22050));
    m.SetVolume(id, -600);
    m.SetPan(id, 300);
    m.Play(id, false);
    EXPECT_TRUE(WaitFor([&] { return !m.IsPlaying(id); }));
    // Closed before reading, so that the file is complete.
    m.Close();
    const std::vector<uint8_t> bytes = soundtest::ReadBytes(file);
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    // Pan 300 takes a further 300 off the left channel, giving -900 there and -600 on the right.
    // The expected samples are 5677 and 8019.
    const int16_t left = static_cast<int16_t>(std::lrint(16000 * ExpectedGain(-900)));
    const int16_t right = static_cast<int16_t>(std::lrint(16000 * ExpectedGain(-600)));
    size_t frames = 0, other = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        // Silence before and after the sound is not counted at all. Any other pair means a frame
        // was mixed wrongly, so 1500 matches and no others show that each frame was written once.
        if (s[i] == left && s[i + 1] == right) {
            ++frames;
        } else if (s[i] != 0 || s[i + 1] != 0) {
            ++other;
        }
    }
    EXPECT_EQ(frames, 1500u);
    EXPECT_EQ(other, 0u);
}

TEST(Mixer, FallsBackToTheSilentDeviceWithOneWarning) {
    // A driver that does not exist, then SDL's own choice (on a machine without a sound card its
    // back ends print their own noise, which must not reach stderr).
    for (const char* driver : {"no-such-driver", ""}) {
        SCOPED_TRACE(driver);
        if (*driver) {
            UseDriver(driver);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        Mixer m;
        // Started before the device opens, so the warning and any noise from SDL's back ends are
        // both caught.
        testing::internal::CaptureStderr();
        m.OpenDefault("moonlite-drift");
        const std::string err = testing::internal::GetCapturedStderr();
        if (!*driver && m.Kind() == platform::DeviceKind::Sdl) continue; // this machine has sound
        EXPECT_EQ(m.Kind(), platform::DeviceKind::Silent);
        // Counts line ends, so a second message from anywhere fails the test.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // rfind with position 0 checks that the text begins with this prefix.
        EXPECT_EQ(err.rfind("moonlite-drift: warning: no sound device", 0), 0u) << err;
        const int id = m.CreateBuffer(Constant(10, 1, 22050));
        // The game can go on making its sound calls: the silent device accepts them as a real one
        // would.
        EXPECT_TRUE(m.Play(id, false));
    }
}

} // namespace
