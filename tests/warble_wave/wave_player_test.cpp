/*
 * Drives a WavePlayer over a mixer opened in manual mode, so that sound time moves only when a
 * test renders frames. Tests load generated wave images into slots, call the player, and then
 * compare its return values and slot records with what the mixer reports for the buffers behind
 * them. Results are exact because the device runs at 44100 Hz and the usual image at 22050 Hz with
 * 4 bytes a frame. Loading has to come after the device is opened, which the fixture does before
 * each test.
 */
#include "mixer/wave_test_files.h"
#include "warble/wave/wave_player.h"

#include <gtest/gtest.h>

namespace {

using namespace soundtest;
using warble::wave::WavePlayer;

class WaveSlots : public testing::Test {
  protected:
    // Also called directly by the restart test, so it must work on a player that was ended or is
    // still running.
    void SetUp() override {
        ASSERT_EQ(player_.Init(&window_,
                               [](platform::Mixer& m) {
                                   m.OpenManual(44100);
                                   return true;
                               }),
                  1);
    }
    // 16-bit stereo at 22050 Hz of the given length.
    std::vector<uint8_t> Image(uint32_t frames, int16_t value = 1000, uint32_t rate = 22050) {
        // Both channels carry the same value, and a frame takes 4 bytes: 100 frames give a buffer
        // of 400 bytes.
        WavSpec spec;
        spec.Rate = rate;
        spec.Data = ConstantFrames(frames, value, value);
        return MakeWav(spec);
    }
    // Returns the player's answer, which tells whether the slot was used before (0) or not (1),
    // not whether the load succeeded.
    int32_t Load(int32_t slot, uint32_t frames, int32_t copies) {
        image_ = Image(frames);
        return player_.ReadBytes(slot, image_.data(), copies);
    }
    // Gives the mixer's number for one copy of a slot. The copy must exist, since the index is not
    // checked.
    int Copy(int32_t slot, int copy) {
        return player_.Slots[static_cast<size_t>(WavePlayer::LimitSlot(slot))]
            .Buffers[static_cast<size_t>(copy)];
    }
    // Device frames at 44100 Hz: each moves a 22050 Hz sound half a frame.
    void Render(int frames) {
        // Two samples a frame, left and right. The samples are thrown away; rendering matters here
        // for moving the play positions.
        std::vector<int16_t> out(static_cast<size_t>(2 * frames));
        mixer_.Render(out.data(), frames);
    }
    // Declared before the player, which is built on it and so is destroyed first.
    platform::Mixer mixer_;
    WavePlayer player_{mixer_};
    int window_ = 0;
    std::vector<uint8_t> image_;
};

TEST_F(WaveSlots, SlotNumbersAreLimitedFirst) {
    const std::pair<int32_t, int32_t> cases[] = {
        {45,        30},
        {-2,        0 },
        {31,        30},
        {30,        30},
        {0,         0 },
        {17,        17},
        {INT32_MIN, 0 },
        {INT32_MAX, 30}
    };
    for (auto [given, slot] : cases) EXPECT_EQ(WavePlayer::LimitSlot(given), slot) << given;
    // Loading through 45 and reading back through 30 shows that both calls limit the number: 100
    // frames * 4 bytes = 400.
    Load(45, 100, 1);
    EXPECT_EQ(player_.GetBufferSize(30), 400);
    Load(-2, 50, 1);
    EXPECT_EQ(player_.GetBufferSize(0), 200);
    // Calls on an empty slot answer with the slot number.
    EXPECT_EQ(player_.Play(29), 29);
    EXPECT_EQ(player_.Stop(28, 0), 28);
    // A volume of 10 percent is stored as (10 - 100) * 100 = -9000. Slot 30 still holds the single
    // copy loaded above.
    EXPECT_EQ(player_.SetVolume(99, 10), 1); // slot 30: one copy changed
    EXPECT_EQ(player_.Slots[30].Volume, -9000);
}

TEST_F(WaveSlots, ThreeCopiesStartedFourTimes) {
    Load(3, 20000, 3);
    EXPECT_TRUE(mixer_.SharesMemory(Copy(3, 0), Copy(3, 2)));
    // Each start takes the next copy, and 20 device frames move a playing copy by 10 of its own.
    // Copy 1 hears three renders (30 frames), copy 2 hears two (20), and copy 0 is back at 10
    // after its second start.
    for (int start = 0; start < 4; ++start) {
        EXPECT_EQ(player_.Play(3), 1);
        Render(20);
    }
    // Copies 0, 1, 2 started 20 device frames apart; the fourth start rewound copy 0.
    EXPECT_EQ(mixer_.Position(Copy(3, 0)), 10u * 4);
    EXPECT_EQ(mixer_.Position(Copy(3, 1)), 30u * 4);
    EXPECT_EQ(mixer_.Position(Copy(3, 2)), 20u * 4);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(mixer_.IsPlaying(Copy(3, c)));
    // Current is the copy started last; the next one would be 1.
    EXPECT_EQ(player_.Slots[3].Current, 0);
}

TEST_F(WaveSlots, OneCopyIsNotRestartedAndPausesWithStopModeOne) {
    Load(5, 20000, 1);
    EXPECT_EQ(player_.Play(5), 1);
    Render(40);
    // A single copy that is still playing answers 0 and keeps its place, so the two renders add up
    // to 20 + 20 = 40 frames.
    EXPECT_EQ(player_.Play(5), 0);
    Render(40);
    EXPECT_EQ(player_.GetPosition(5), 40 * 4);
    // Mode 1 on a single copy returns 0 and holds the position, so the render after it moves
    // nothing and the next start goes on from frame 40.
    EXPECT_EQ(player_.Stop(5, 1), 0);
    Render(40);
    EXPECT_EQ(player_.GetPosition(5), 40 * 4);
    EXPECT_EQ(player_.Play(5), 1);
    Render(40);
    EXPECT_EQ(player_.GetPosition(5), 60 * 4);
    // Any other stop rewinds.
    EXPECT_EQ(player_.Stop(5, 0), 1);
    EXPECT_EQ(player_.GetPosition(5), 0);
    EXPECT_FALSE(mixer_.IsPlaying(Copy(5, 0)));
}

TEST_F(WaveSlots, LoopOnlyOnOneCopy) {
    Load(1, 100, 2);
    // Two copies refuse to loop and answer 0.
    EXPECT_EQ(player_.Loop(1), 0);
    Load(2, 100, 1);
    EXPECT_EQ(player_.Loop(2), 1);
    Render(500); // 250 frames of a 100-frame sound
    EXPECT_TRUE(mixer_.IsPlaying(Copy(2, 0)));
    // 250 frames are two full rounds of 100 and 50 more, so the position has wrapped to 50.
    EXPECT_EQ(player_.GetPosition(2), 50 * 4);
    // Stop mode 1 on two copies stops and rewinds both.
    player_.Play(1);
    player_.Play(1);
    // Moves both copies off the start, so that a position of 0 afterwards proves a rewind.
    Render(10);
    EXPECT_EQ(player_.Stop(1, 1), 1);
    EXPECT_EQ(mixer_.Position(Copy(1, 1)), 0u);
    EXPECT_FALSE(mixer_.IsPlaying(Copy(1, 1)));
}

// The rows build on each other: a change starts from the frequency the row before left. A negative
// change gives that percentage of the current value, so -50 turns 22050 into 11025 and -200 turns
// 1100 into 2200. Results stay within 100 and 100000, even for INT32_MIN, whose magnitude does not
// fit in an int32_t.
TEST_F(WaveSlots, PitchCases) {
    struct Case {
        bool Set;
        int32_t Value;
        uint32_t Expected;
    };
    // clang-format off
    const Case cases[] = {
        {false, -50,     11025},  // halves
        {true,  22050,   22050},
        {false, -1,      220},    // 1 percent, rounded down
        {true,  50,      100},    // limited
        {false, 1000,    1100},
        {false, -200,    2200},
        {true,  200000,  100000},
        {false, 5,       100000},
        {false, INT32_MIN, 100000},
        {true,  -5,      100},
        {false, 0,       100},
    };
    // clang-format on
    Load(7, 100, 2);
    EXPECT_EQ(player_.GetPitch(7), 22050);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Set ? "set " : "change ") << c.Value);
        // Both calls answer with the number of copies changed, here 2.
        EXPECT_EQ(c.Set ? player_.SetPitch(7, c.Value) : player_.Pitch(7, c.Value), 2);
        EXPECT_EQ(player_.Slots[7].Frequency, c.Expected);
        EXPECT_EQ(mixer_.Frequency(Copy(7, 1)), c.Expected);
        EXPECT_EQ(player_.GetPitch(7), static_cast<int32_t>(c.Expected));
    }
    // The rate from the wave image is kept apart and survives the pitch changes.
    EXPECT_EQ(player_.Slots[7].BaseFrequency, 22050u);
}

// Rows run in order on one slot, so changes add to the value before. Volume is stored as (percent
// - 100) * 100: 75 gives -2500, and 40 more on top of -10000 gives -6000. Pan is percent * 100: 30
// and then 80 would be 11000 and stops at 10000, from where -150 leads to -5000. The INT32
// extremes must end at a limit instead of wrapping around.
TEST_F(WaveSlots, VolumeAndPanCases) {
    struct Case {
        int Kind; // 0 set volume, 1 change volume, 2 set pan, 3 change pan
        int32_t Value;
        int32_t Expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, 100, 0}, {0, 150, 0}, {0, 0, -10000}, {0, 75, -2500}, {0, -3, -10000},
        {1, 40, -6000}, {1, -30, -9000}, {1, -200, -10000}, {1, INT32_MAX, 0},
        {2, 50, 5000}, {2, -150, -10000}, {2, 0, 0},
        {3, 30, 3000}, {3, 80, 10000}, {3, -150, -5000}, {3, INT32_MIN, -10000},
    };
    // clang-format on
    Load(9, 100, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " value " << c.Value);
        int32_t changed = 0;
        switch (c.Kind) {
        case 0: changed = player_.SetVolume(9, c.Value); break;
        case 1: changed = player_.VolumeBy(9, c.Value); break;
        case 2: changed = player_.SetPan(9, c.Value); break;
        default: changed = player_.PanBy(9, c.Value); break;
        }
        EXPECT_EQ(changed, 3);
        const bool volume = c.Kind < 2;
        EXPECT_EQ(volume ? player_.Slots[9].Volume : player_.Slots[9].Pan, c.Expected);
        // The slot record and each of its copies must agree, or a later start would sound
        // different from the one before.
        for (int copy = 0; copy < 3; ++copy) {
            EXPECT_EQ(volume ? mixer_.Volume(Copy(9, copy)) : mixer_.Pan(Copy(9, copy)), c.Expected);
        }
    }
}

TEST_F(WaveSlots, PlayExSetsOnlyTheStartedCopy) {
    Load(4, 20000, 2);
    player_.SetVolume(4, 80);
    // With flags 3 both values apply to the started copy: pan -40 * 100 = -4000, volume (30 - 100)
    // * 100 = -7000. With flags 1 below, only the pan does.
    EXPECT_EQ(player_.PlayEx(4, -40, 30, 3), 1);
    EXPECT_EQ(mixer_.Pan(Copy(4, 0)), -4000);
    EXPECT_EQ(mixer_.Volume(Copy(4, 0)), -7000);
    EXPECT_EQ(player_.PlayEx(4, 500, 500, 1), 1); // copy 1: pan limited, volume left alone
    EXPECT_EQ(mixer_.Pan(Copy(4, 1)), 10000);
    EXPECT_EQ(mixer_.Volume(Copy(4, 1)), -2000);
    // The slot's own settings stay as they were, volume 80 percent being -2000.
    EXPECT_EQ(player_.Slots[4].Pan, 0);
    EXPECT_EQ(player_.Slots[4].Volume, -2000);
}

TEST_F(WaveSlots, LoadResultsAndEmptySlots) {
    // A slot that was never loaded answers -1; after a failed load the answer is 0.
    EXPECT_EQ(player_.GetPosition(12), -1);
    EXPECT_EQ(player_.GetPitch(12), 0);
    EXPECT_EQ(Load(12, 100, 1), 1);
    EXPECT_EQ(Load(12, 100, 1), 0); // the second load succeeds and returns 0
    EXPECT_EQ(player_.GetBufferSize(12), 400);

    // A bad image leaves the slot empty, but it counts as loaded before.
    const std::vector<uint8_t> bad = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}; // no chunks
    EXPECT_EQ(player_.ReadBytes(13, bad.data(), 1), 1);
    // Slot 12 held a sound until here. The failed load drops it, which the buffer count of 0 below
    // confirms.
    EXPECT_EQ(player_.ReadBytes(12, bad.data(), 1), 0);
    for (int32_t slot : {12, 13}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(player_.Slots[static_cast<size_t>(slot)].Loaded, 0);
        EXPECT_EQ(player_.GetPosition(slot), 0);
        EXPECT_EQ(player_.GetPitch(slot), 0);
        EXPECT_EQ(player_.GetBufferSize(slot), 0);
        EXPECT_EQ(player_.Play(slot), slot);
        EXPECT_EQ(player_.Stop(slot, 0), slot);
        EXPECT_EQ(player_.SetPosition(slot, 0), slot);
    }
    EXPECT_EQ(mixer_.BuffersInUse(), 0);
    EXPECT_EQ(player_.ReadFile(14, "/no/such/file.wav", 2), 1);
    EXPECT_EQ(player_.ReadFile(14, nullptr, 2), 0);
    EXPECT_EQ(player_.ReadBytes(14, nullptr, 2), 0);
    EXPECT_EQ(player_.GetPosition(14), 0);
    // A 14-byte format is accepted from memory; copies 0 or less mean one.
    WavSpec spec;
    spec.FmtBytes = 14;
    spec.Data = ConstantFrames(10, 1, 1);
    image_ = MakeWav(spec);
    player_.ReadBytes(15, image_.data(), -4);
    EXPECT_EQ(player_.GetBufferSize(15), 40);
    EXPECT_EQ(player_.Slots[15].Buffers.size(), 1u);
    // The record keeps the number as it was asked for, while one buffer is made.
    EXPECT_EQ(player_.Slots[15].Copies, -4);
}

TEST_F(WaveSlots, PositionIsLimitedAndSetOnTheFirstCopy) {
    Load(6, 100, 2);
    EXPECT_EQ(player_.SetPosition(6, 40), 0);
    EXPECT_EQ(player_.GetPosition(6), 40);
    EXPECT_EQ(mixer_.Position(Copy(6, 1)), 0u);
    EXPECT_EQ(player_.SetPosition(6, 1000000), 0);
    // The limit is the end of the data, 400 bytes, and a limited position still answers 0.
    EXPECT_EQ(player_.GetPosition(6), 400);
    EXPECT_EQ(player_.SetPosition(6, -8), 0);
    EXPECT_EQ(player_.GetPosition(6), 0);
}

TEST_F(WaveSlots, CopiesFallBackToIndependentLoadsOrLeaveTheSlotEmpty) {
    mixer_.RefuseDuplicatesForTests(true);
    Load(8, 100, 3);
    ASSERT_EQ(player_.Slots[8].Buffers.size(), 3u);
    // With duplicates refused, three copies are still made, each with memory of its own.
    EXPECT_FALSE(mixer_.SharesMemory(Copy(8, 0), Copy(8, 1)));
    EXPECT_EQ(player_.Play(8), 1);
    mixer_.RefuseDuplicatesForTests(false);

    // More copies than the device has buffers: nothing is kept.
    platform::Mixer small(4);
    WavePlayer player(small);
    player.Init(nullptr, [](platform::Mixer& m) {
        m.OpenManual();
        return true;
    });
    image_ = Image(100);
    player.ReadBytes(1, image_.data(), 2);
    // Slot 1 holds two of the four buffers, so three more cannot fit. The copies already made must
    // be given back, which leaves 2 in use and slot 1 playable.
    player.ReadBytes(2, image_.data(), 3);
    EXPECT_EQ(player.Slots[2].Loaded, 0);
    EXPECT_EQ(player.GetBufferSize(2), 0);
    EXPECT_EQ(small.BuffersInUse(), 2);
    EXPECT_EQ(player.Play(1), 1);
}

TEST_F(WaveSlots, LostCopyIsRefilledFromTheKeptSound) {
    Load(10, 100, 2);
    mixer_.LoseMemoryForTests(Copy(10, 0));
    EXPECT_EQ(player_.Play(10), 1);
    EXPECT_FALSE(mixer_.IsLost(Copy(10, 0)));
    std::vector<int16_t> out(2);
    mixer_.Render(out.data(), 1);
    // The first sample has the image's value again, so the start restored the sound data and not
    // just the buffer.
    EXPECT_EQ(out[0], 1000);
}

TEST_F(WaveSlots, EndEmptiesTheSlotsAndInitStartsAgain) {
    Load(11, 100, 2);
    player_.Play(11);
    EXPECT_EQ(player_.End(), 1);
    EXPECT_EQ(player_.End(), 0);
    EXPECT_FALSE(mixer_.IsOpen());
    EXPECT_EQ(player_.GetPosition(11), 0);
    EXPECT_EQ(player_.GetBufferSize(11), 0);
    // Loads without a device leave the slot empty.
    EXPECT_EQ(Load(16, 100, 1), 1);
    EXPECT_EQ(player_.GetBufferSize(16), 0);
    // An opener that returns false makes Init answer 0 and leaves the player not ready.
    EXPECT_EQ(player_.Init(nullptr, [](platform::Mixer&) { return false; }), 0);
    EXPECT_FALSE(player_.WaveReady);
    SetUp();
    // The answer is 0 because the mark of an earlier load outlives both End and Init, though the
    // sound does not.
    EXPECT_EQ(Load(11, 100, 1), 0);
    EXPECT_EQ(player_.GetBufferSize(11), 400);
    // A second start releases the first one's buffers.
    SetUp();
    EXPECT_EQ(mixer_.BuffersInUse(), 0);
    EXPECT_EQ(player_.GetBufferSize(11), 0);
}

TEST_F(WaveSlots, ReadsTheSoxCorpusFromFiles) {
    MD_REQUIRE_SOX();
    struct Case {
        int Bits, Channels, Rate;
    };
    const Case cases[] = {
        {8,  1, 11025},
        {8,  2, 22050},
        {16, 1, 44100},
        {16, 2, 48000}
    };
    const auto dir = FreshDir("wave_slots");
    // Each row gets a slot of its own, so its first load answers 1.
    int32_t slot = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits " << c.Channels << " ch " << c.Rate << " Hz");
        const auto wav = dir / ("in" + std::to_string(slot) + ".wav");
        ASSERT_TRUE(Sox("-r " + std::to_string(c.Rate) + " -c " + std::to_string(c.Channels) + " -n -b " +
                        std::to_string(c.Bits) + " -t wavpcm " + wav.string() + " synth 1001s sine 440"));
        EXPECT_EQ(player_.ReadFile(slot, wav.c_str(), 2), 1);
        EXPECT_EQ(player_.ReadFile(slot, wav.c_str(), 2), 0); // a second load succeeds and answers 0
        // Bits / 8 * channels is the frame size: 16-bit stereo gives 1001 * 4 = 4004 bytes, 8-bit
        // mono 1001.
        EXPECT_EQ(player_.GetBufferSize(slot), 1001 * c.Channels * c.Bits / 8);
        EXPECT_EQ(player_.GetPitch(slot), c.Rate);
        // Truncated: nothing kept.
        const std::vector<uint8_t> bytes = ReadBytes(wav);
        ASSERT_GT(bytes.size(), 100u);
        // Three bytes are cut because 1001 data bytes may be followed by a padding byte; sound
        // data is lost even then.
        WriteBytes(wav, std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
        player_.ReadFile(slot, wav.c_str(), 2);
        EXPECT_EQ(player_.GetBufferSize(slot), 0);
        ++slot;
    }
}

} // namespace
