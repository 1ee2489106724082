// The synthesizer output rendered into a buffer (no audio device needed), and its silent fallback.
#include "song_builder.h"
#include "warble/midi/engine.h"
#include "warble/midi/synth_output.h"
#include "warble/testing/manual_timer.h"
#include "warble/testing/recording_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fluidsynth.h>

using namespace warble::midi;

namespace {

SynthOutput::Options RenderOptions() {
    SynthOutput::Options o;
    o.SoundFont = WARBLE_SOUNDFONT;
    o.RenderOnly = true;
    return o;
}

// Mean square of `frames` rendered stereo frames.
double Energy(fluid_synth_t* synth, int frames) {
    std::vector<int16_t> buf(static_cast<size_t>(frames) * 2);
    fluid_synth_write_s16(synth, frames, buf.data(), 0, 2, buf.data(), 1, 2);
    double sum = 0;
    for (int16_t s : buf) sum += double(s) * s;
    return sum / static_cast<double>(buf.size());
}

class Synth : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(WARBLE_SOUNDFONT))
            GTEST_SKIP() << "no soundfont at " << WARBLE_SOUNDFONT;
    }
};

TEST_F(Synth, ShortMessagesMapToTheSynthesizersChannelCalls) {
    SynthOutput out(RenderOptions());
    out.Open();
    // Sent right away: before the soundfont is in, the channel settings are kept and applied later.
    out.SendShort(ShortMessage(0xC2, 40));
    out.SendShort(ShortMessage(0xB2, 10, 20));
    out.SendShort(ShortMessage(0xB2, 121, 0)); // reset all controllers, then a setting it would reset
    out.SendShort(ShortMessage(0xB2, 11, 80));
    ASSERT_TRUE(out.WaitUntilLoaded()) << out.SilentReason();
    fluid_synth_t* s = out.Synth();
    ASSERT_NE(s, nullptr);
    out.SendShort(ShortMessage(0xE3, 0x00, 0x50)); // flushes what was kept
    out.SendShort(ShortMessage(0xB3, 7, 99));
    int program = -1, bank = -1, sfont = -1, value = -1;
    fluid_synth_get_program(s, 2, &sfont, &bank, &program);
    EXPECT_EQ(program, 40);
    fluid_synth_get_cc(s, 2, 10, &value);
    EXPECT_EQ(value, 20);
    fluid_synth_get_cc(s, 2, 11, &value);
    EXPECT_EQ(value, 80);
    fluid_synth_get_pitch_bend(s, 3, &value);
    EXPECT_EQ(value, 0x50 << 7);
    fluid_synth_get_cc(s, 3, 7, &value);
    EXPECT_EQ(value, 99);

    EXPECT_LT(Energy(s, 4410), 1.0);
    out.SendShort(ShortMessage(0x92, 60, 110));
    EXPECT_GT(Energy(s, 4410), 1000.0);
    out.Reset();      // all notes off, controllers reset
    Energy(s, 44100); // let the release die away
    EXPECT_LT(Energy(s, 4410), 1.0);
    fluid_synth_get_pitch_bend(s, 3, &value);
    EXPECT_EQ(value, 8192);

    const uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_EQ(out.SendLong(gmOn, sizeof gmOn), kLongSent);
}

TEST_F(Synth, ASongPlayedThroughTheEngineSounds) {
    SynthOutput out(RenderOptions());
    ASSERT_TRUE(out.WaitUntilLoaded());
    ManualTimer timer;
    Player player(out, timer);
    const auto image = warble::testing::NoteRun(4, 480).Image();
    player.ReadBytes(image.data(), image.size());
    player.Play();
    double loudest = 0;
    for (int i = 0; i < 20; ++i) {
        timer.Fire();
        loudest = std::max(loudest, Energy(out.Synth(), 441)); // 10 ms of sound per event
    }
    EXPECT_GT(loudest, 1000.0);
    player.Stop();
    Energy(out.Synth(), 44100);
    EXPECT_LT(Energy(out.Synth(), 4410), 1.0);
}

TEST(SynthFallback, WithoutSoundfontOrDeviceTheOutputIsSilentAndStillOpens) {
    struct Case {
        const char* Why;
        SynthOutput::Options Options;
        const char* Reason;
    };
    SynthOutput::Options noFont = RenderOptions();
    noFont.SoundFont = "/nonexistent/none.sf2";
    SynthOutput::Options noDevice;
    noDevice.SoundFont = WARBLE_SOUNDFONT;
    noDevice.Drivers = {"no-such-driver"};
    const Case cases[] = {
        {"no soundfont",    noFont,   "soundfont"      },
        {"no audio device", noDevice, "no audio device"}
    };
    for (const Case& c : cases) {
        SynthOutput out(c.Options);
        // An output with a driver opens its device only when first opened, to play.
        if (!c.Options.RenderOnly) {
            EXPECT_EQ(out.CurrentState(), SynthOutput::State::Loading) << c.Why;
            out.Open();
        }
        EXPECT_FALSE(out.WaitUntilLoaded()) << c.Why;
        EXPECT_EQ(out.CurrentState(), SynthOutput::State::Silent);
        EXPECT_NE(out.SilentReason().find(c.Reason), std::string::npos) << out.SilentReason();
        EXPECT_EQ(out.Synth(), nullptr);
        EXPECT_TRUE(out.Open());
        out.SendShort(ShortMessage(0x90, 60, 100));
        out.Reset();
        EXPECT_EQ(out.SendLong(nullptr, 0), kLongSent);

        // The engine keeps time and channel state on it exactly as on an output that records.
        RecordingOutput recording;
        uint64_t events[2];
        std::array<ChannelState, 16> channels[2];
        MidiOutput* outputs[2] = {&out, &recording};
        for (int k = 0; k < 2; ++k) {
            ManualTimer timer;
            Player player(*outputs[k], timer);
            const auto image = warble::testing::NoteRun(4, 480).Image();
            player.ReadBytes(image.data(), image.size());
            player.SetLoop(0);
            player.Play();
            for (int i = 0; i < 1000 && player.IsPlay(); ++i) timer.Fire();
            EXPECT_EQ(player.IsPlay(), 0);
            events[k] = player.TimerEvents();
            channels[k] = player.State().Channels;
        }
        EXPECT_EQ(events[0], events[1]);
        EXPECT_EQ(events[0], (1 + 3 * 1920 + 960 + 57) / 58 + 1); // the event after the last note-off
        EXPECT_EQ(std::memcmp(channels[0].data(), channels[1].data(), sizeof channels[0]), 0);
    }
}

} // namespace
