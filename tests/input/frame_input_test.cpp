// A frame's inputs as a value and its replay byte: the bit of each input is the stored replays'
// layout, and every byte a replay can hold comes back unchanged.
#include "game/session/input_state.h"

#include <gtest/gtest.h>

namespace {

using md::FrameInput;

TEST(FrameInput, EachInputHasItsBitOfTheReplayByte) {
    struct Case {
        bool FrameInput::*Field;
        uint8_t Bit;
    };
    const Case cases[] = {
        {&FrameInput::Up,    1 },
        {&FrameInput::Down,  2 },
        {&FrameInput::Left,  4 },
        {&FrameInput::Right, 8 },
        {&FrameInput::Shot1, 16},
        {&FrameInput::Shot2, 32},
        {&FrameInput::Bomb,  64},
    };
    for (const Case& c : cases) {
        FrameInput in;
        in.*c.Field = true;
        EXPECT_EQ(in.ToReplayByte(), c.Bit);
        FrameInput expected;
        expected.*c.Field = true;
        EXPECT_EQ(FrameInput::FromReplayByte(c.Bit), expected) << int(c.Bit);
    }
    EXPECT_EQ(FrameInput{}.ToReplayByte(), 0);
}

TEST(FrameInput, EveryByteRoundTripsWithOppositesKeptAndTheTopBitIgnored) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(FrameInput::FromReplayByte(static_cast<uint8_t>(b)).ToReplayByte(), b & 0x7F) << b;
    const FrameInput opposites = FrameInput::FromReplayByte(1 | 2 | 4 | 8);
    EXPECT_TRUE(opposites.Up && opposites.Down && opposites.Left && opposites.Right);
}

} // namespace
