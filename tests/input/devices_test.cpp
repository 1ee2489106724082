/*
 * Tests how the game decides to use a joystick and how it turns raw pad readings into axis steps
 * and button edges. Headless platforms supply exact raw values, while the SdlPad fixture drives
 * the real SDL path through a virtual joystick. Readings depend on the one before, because ReadPad
 * compares with what it remembers in md::Input, so the order of reads is part of each test. A
 * platform is installed as a bare pointer and has to be uninstalled before the object ends.
 */
#include "game/input/devices.h"
#include "platform/headless/headless_platform.h"
#include "sdl_test_platform.h"

#include <gtest/gtest.h>

namespace {

using md::Input;

TEST(SetUpInput, DecidesOnceWhetherTheJoystickIsUsed) {
    struct Row {
        bool Attached, Answers;
        int Buttons;
        bool Present;
        int Count;
    };
    // clang-format off
    const Row rows[] = {
        {false, true,  6, false, 0},
        {true,  false, 6, false, 0}, // attached but not answering
        {true,  true,  3, false, 3}, // fewer than 4 buttons: ignored
        {true,  true,  4, true,  4},
        {true,  true,  9, true,  9},
        {true,  true, 12, true,  9}, // more than 9 count as 9
    };
    // clang-format on
    for (const Row& r : rows) {
        platform::HeadlessPlatform plat;
        plat.PadAttached = r.Attached;
        plat.PadAnswers = r.Answers;
        plat.PadButtons = r.Buttons;
        platform::InstallPlatform(&plat);
        Input = md::InputState{};
        Input.JoystickPresent = md::True16; // a stale decision is replaced
        md::SetUpInput();
        EXPECT_EQ(md::IsTrue(Input.JoystickPresent), r.Present) << r.Buttons << " buttons";
        EXPECT_EQ(Input.PadButtonCount, r.Count) << r.Buttons << " buttons";
        // The platform is local to this round, so the installed pointer is cleared before the
        // object goes.
        platform::InstallPlatform(nullptr);
    }
}

// The real SDL joystick path, on a virtual joystick.
class SdlPad : public ::testing::Test {
  protected:
    void SetUp() override {
        plat = testsupport::MakeDummySdlPlatform();
        platform::InstallPlatform(plat.get());
        Input = md::InputState{};
    }
    void TearDown() override {
        // The stick is closed while the platform still exists, and the installed pointer is
        // cleared before its object is destroyed.
        Detach();
        platform::InstallPlatform(nullptr);
        plat.reset();
    }
    void Attach(int buttons) {
        // Two axes, the given number of buttons and no hat. The result is a device index, where 0
        // is valid, so -1 stands for no device.
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        // SDL reports the new device as an event, so without this pump the platform would not know
        // of it yet.
        plat->PumpEvents(); // the platform opens the joystick it is told about
        ASSERT_TRUE(plat->JoystickAttached());
    }
    // Can be called twice: the reset members make the call from TearDown do nothing after a test
    // has unplugged the stick itself.
    void Detach() {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        stick = nullptr;
        index = -1;
    }
    // A fresh platform: the SDL one keeps the joystick it opened first.
    void Restart() {
        TearDown();
        SetUp();
    }
    // Bit i of the mask is SDL button i, which PadButton counts as i + 1. SDL applies the values
    // at its next joystick update, so the read that follows has to bring that about.
    void Set(int16_t x, int16_t y, uint32_t buttons, int count) {
        SDL_JoystickSetVirtualAxis(stick, 0, x);
        SDL_JoystickSetVirtualAxis(stick, 1, y);
        for (int i = 0; i < count; ++i) SDL_JoystickSetVirtualButton(stick, i, (buttons >> i) & 1u);
    }
    std::unique_ptr<platform::SdlPlatform> plat;
    SDL_Joystick* stick = nullptr;
    int index = -1;
};

TEST_F(SdlPad, ButtonCountsOfRealJoysticks) {
    struct Row {
        int Buttons;
        bool Present;
        int Count;
    };
    for (const Row r : {
             Row{3,  false, 3},
             Row{12, true,  9}
    }) {
        Attach(r.Buttons);
        md::SetUpInput();
        EXPECT_EQ(md::IsTrue(Input.JoystickPresent), r.Present) << r.Buttons;
        EXPECT_EQ(Input.PadButtonCount, r.Count) << r.Buttons;
        Restart();
    }
}

TEST_F(SdlPad, AxisAndButtonEdgeStatesFollowThePreviousRead) {
    Attach(4);
    md::SetUpInput();
    ASSERT_TRUE(md::IsTrue(Input.JoystickPresent));

    // Raw positions are value + 32768; below 12288 or above 53248 the axis is pushed.
    constexpr int16_t L = -32768, R = 32767, C = 0;
    // An axis gives 1 or -1 on a new push and 2 or -2 while it stays pushed. For buttons, 1 means
    // down and 2 means changed: 3 is just pressed, 1 held, 2 just released and 0 up. Going from
    // 0b1010 to 0b0110, button 2 gives 1, button 3 gives 3 and button 4 gives 2.
    struct Row {
        int16_t X, Y;
        uint32_t Buttons;
        int32_t WantX, WantY;
        int32_t B1, B2, B3, B4;
    };
    // clang-format off
    const Row rows[] = {
        {C,      C,      0b0000,  0,  0,  0, 0, 0, 0},
        {L,      C,      0b0001, -1,  0,  3, 0, 0, 0}, // pushed left, button 1 pressed
        {L,      C,      0b0001, -2,  0,  1, 0, 0, 0}, // still left, held
        {L,      C,      0b0000, -2,  0,  2, 0, 0, 0}, // released
        {C,      C,      0b0000,  0,  0,  0, 0, 0, 0}, // centred
        {L,      C,      0b0000, -1,  0,  0, 0, 0, 0}, // a new push is -1 again
        {R,      C,      0b1010,  1,  0,  0, 3, 0, 3}, // straight across to the right
        {R,      L,      0b1010,  2, -1,  0, 1, 0, 1},
        {R,      L,      0b0110,  2, -2,  0, 1, 3, 2},
        {C,      R,      0b0000,  0,  1,  0, 2, 2, 0},
        {-20481, 20481,  0,      -1,  2,  0, 0, 0, 0}, // just past both thresholds
        {-20480, 20480,  0,       0,  0,  0, 0, 0, 0}, // exactly on them: centre
    };
    // clang-format on
    int line = 0;
    // The rows form one sequence, each judged against the row before it, so moving or inserting
    // one changes what the next must expect. At the edge, -20481 is raw 12287 and counts as
    // pushed, while -20480 is raw 12288 and does not.
    for (const Row& r : rows) {
        Set(r.X, r.Y, r.Buttons, 4);
        const md::PadStateRecord pad = md::ReadPad(Input.PadButtonCount);
        SCOPED_TRACE("row " + std::to_string(line++));
        EXPECT_EQ(pad.X, r.WantX);
        EXPECT_EQ(pad.Y, r.WantY);
        EXPECT_EQ(md::PadButton(pad, 1), r.B1);
        EXPECT_EQ(md::PadButton(pad, 2), r.B2);
        EXPECT_EQ(md::PadButton(pad, 3), r.B3);
        EXPECT_EQ(md::PadButton(pad, 4), r.B4);
        EXPECT_EQ(pad.Error, 0);
    }
}

TEST_F(SdlPad, UnpluggedJoystickGivesZeroStatesWithError) {
    Attach(4);
    md::SetUpInput();
    Set(-32768, 0, 0b0001, 4);
    // Read for its effect on the remembered state: with the stick left and button 1 down
    // beforehand, the zeros below cannot come from a pad at rest.
    md::ReadPad(4);
    Detach();
    const md::PadStateRecord pad = md::ReadPad(4);
    EXPECT_NE(pad.Error, 0);
    EXPECT_EQ(pad.X, 0);
    EXPECT_EQ(md::PadButton(pad, 1), 0);
}

TEST(ReadPad, FailedReadsLeaveThePreviousReadMemory) {
    platform::HeadlessPlatform plat;
    plat.PadAttached = true;
    plat.PadButtons = 6;
    platform::InstallPlatform(&plat);
    Input = md::InputState{};
    md::SetUpInput();

    // Raw values run from 0 to 65535, so this is fully left and fully down, with buttons 1 and 3
    // pressed.
    plat.Pad = platform::PadRaw{0, 65535, 0b000101};
    md::PadStateRecord pad = md::ReadPad(6);
    EXPECT_EQ(pad.X, -1);
    EXPECT_EQ(pad.Y, 1);
    EXPECT_EQ(md::PadButton(pad, 3), md::PadButtonPressed);

    plat.PadAnswers = false;
    // Twice, so that a second failure in a row is seen to behave like the first.
    for (int i = 0; i < 2; ++i) {
        pad = md::ReadPad(6);
        EXPECT_EQ(pad.Error, md::PadErrorNoAnswer);
        EXPECT_EQ(pad.X, 0);
        EXPECT_EQ(pad.Y, 0);
        for (int b = 1; b <= 32; ++b) EXPECT_EQ(md::PadButton(pad, b), 0);
    }

    // Answering again, the edges are relative to the last read that worked.
    plat.PadAnswers = true;
    plat.Pad = platform::PadRaw{0, 65535, 0b000001};
    pad = md::ReadPad(6);
    EXPECT_EQ(pad.Error, 0);
    // The last good read was already pushed left, so this one continues it with -2. Had the failed
    // reads cleared the memory, it would be -1 again and button 1 would count as newly pressed.
    EXPECT_EQ(pad.X, -2);
    EXPECT_EQ(pad.Y, 2);
    EXPECT_EQ(md::PadButton(pad, 1), md::PadButtonHeld);
    EXPECT_EQ(md::PadButton(pad, 3), md::PadButtonReleased);
    platform::InstallPlatform(nullptr);
}

TEST(ReadPad, ReadsOnlyTheButtonsAskedFor) {
    platform::HeadlessPlatform plat;
    plat.PadAttached = true;
    plat.PadButtons = 9;
    platform::InstallPlatform(&plat);
    Input = md::InputState{};
    plat.Pad.Buttons = 0xFFFFFFFFu;
    struct Row {
        int32_t Asked;
        int32_t Read;
    };
    // The number asked for is limited to 0 to 32, the width of the button mask: -3 reads none and
    // 40 reads 32.
    for (const Row r : {
             Row{4,  4 },
             Row{0,  0 },
             Row{-3, 0 },
             Row{40, 32}
    }) {
        // Forgets the buttons of the round before, which would otherwise come back as held instead
        // of pressed.
        Input.PadPrevButtons = 0;
        const md::PadStateRecord pad = md::ReadPad(r.Asked);
        for (int b = 1; b <= 32; ++b)
            EXPECT_EQ(md::PadButton(pad, b), b <= r.Read ? md::PadButtonPressed : 0) << r.Asked << " / " << b;
    }
    // Numbers outside 1..32 (a damaged settings file) read as up.
    md::PadStateRecord pad;
    // With all entries pressed, a 0 below can come from the range check alone and not from the
    // contents.
    pad.Button.fill(md::PadButtonPressed);
    EXPECT_EQ(md::PadButton(pad, 0), 0);
    EXPECT_EQ(md::PadButton(pad, 33), 0);
    EXPECT_EQ(md::PadButton(pad, -1), 0);
    platform::InstallPlatform(nullptr);
}

} // namespace
