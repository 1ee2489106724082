/*
 * Drives md::HandleGameInput one frame at a time on a headless platform and checks what the frame
 * leaves in the md globals: the loop flags, the replay stream, the Input state and the ship
 * records. The hooks write into a log that the tests compare. Because that state is global, SetUp
 * rebuilds it, and the table tests call SetUp and TearDown themselves so that each row starts
 * afresh; whatever a test sets must therefore come after SetUp. A test picks a playback mode,
 * presses keys or sets the pad, runs frames and then reads the results.
 */
#include "game/audio/sound_effects.h"
#include "game/input/devices.h"
#include "game/input/game_input.h"
#include "game/input/scan_codes.h"
#include "game/objects/pools.h"
#include "game/persistence/settings.h"
#include "game/runtime/pacing.h"
#include "game/session/game_flow.h"
#include "game/session/hooks.h"
#include "game/session/loop_flags.h"
#include "game/session/player_state.h"
#include "game_state_reset.h"
#include "platform/headless/headless_platform.h"
#include "platform/mixer/mixer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The tests install their own pause screen and replay stage jumps as hooks, so the input step is
// tested without running the pause loop or loading a stage: they log the call, and the pause
// screen may act like the real one (for example by ending the game).
namespace {
// Hook calls by name, in the order they came. SetUp clears it, and a test clears it itself when it
// wants to look at a later frame alone.
std::vector<std::string> opened;
// Extra action run inside the pause hook; when empty, the hook does nothing but log. It is reset
// in TearDown as well, so that no test inherits it.
std::function<void()> onPause;

void InstallLoggingHooks() {
    // Starts from an empty table, so a hook set earlier cannot stay behind beside the three below.
    md::GameHooks = md::GameHookTable{};
    md::GameHooks.PauseLoop = [] {
        opened.push_back("pause");
        if (onPause) onPause();
    };
    md::GameHooks.ReplayNextStage = [] { opened.push_back("next stage"); };
    md::GameHooks.ReplayPrevStage = [] { opened.push_back("prev stage"); };
}
} // namespace

namespace {

using md::Input;
using md::KeyA;
using md::KeyC;
using md::KeyX;
using md::KeyZ;
using md::ReplayStream;

// Fixture holding the headless platform and the helpers that feed it. It is safe to run SetUp and
// TearDown several times in one test, which the row loops need: gtest still makes its own call
// before and after the test body.
class GameInput : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh platform drops held keys, queued key events and pad state from the previous row.
        plat = platform::HeadlessPlatform{};
        // The global keeps a plain pointer to a member of this fixture, so TearDown has to take it
        // out again before the fixture goes away.
        platform::InstallPlatform(&plat);
        testfix::ResetGameState();
        opened.clear();
        onPause = nullptr;
        // Comes after the game state reset, so whatever the reset leaves in the hook table is
        // replaced.
        InstallLoggingHooks();
        ArmSelectSound();
        // Record 0 is the ship at 60 by 56, records 1 to 3 are the smaller parts that move with
        // it. Frame 2 is the level picture, as (0 + 7) / 3 = 2 for a bank of 0.
        for (int i = 0; i < 4; ++i) {
            md::ShipRecord& part = md::AppendSlot(md::Pools.MyShipList);
            part.Width = i == 0 ? 60 : 28;
            part.Height = i == 0 ? 56 : 28;
            part.Heading = 90;
            part.Frame = 2;
        }
    }
    void TearDown() override {
        md::ReleaseSoundEffects();
        platform::InstallPlatform(nullptr);
        onPause = nullptr;
    }
    // Effect 0 on a mixer a test can look at.
    static void ArmSelectSound() {
        platform::Mixer& mixer = md::EffectsMixer();
        // A manually driven device. No test here pulls samples from it, so a started effect still
        // counts as playing when the test looks.
        mixer.OpenManual(22050);
        auto data = std::make_shared<platform::SampleData>();
        // 2000 values are 1000 stereo frames; at 4 bytes a frame that gives the 4000 bytes passed
        // to CreateBuffer below.
        data->Samples.assign(2000, 100);
        // Clears the whole effect table first, so slot 0 is the one slot this fixture fills.
        md::SoundEffects = md::SoundEffectsState{};
        md::SoundEffects.SoundBuffers[0] = mixer.CreateBuffer(platform::Sound{data, 22050, 4, 4000});
        ASSERT_GE(md::SoundEffects.SoundBuffers[0], 0);
    }
    // True once effect 0 was started at the menu position since the last call.
    static bool TakeSelectSound() {
        platform::Mixer& mixer = md::EffectsMixer();
        const int id = md::SoundEffects.SoundBuffers[0];
        // Both parts are needed: playing shows that the effect was started, and the pan of 1400
        // shows that it was started at the menu position.
        const bool started = mixer.IsPlaying(id) && mixer.Pan(id) == 1400;
        // Stopping it makes the next call return false unless the effect is started again.
        mixer.Stop(id);
        return started;
    }
    // Tests that never call this run in the mode left by the reset. The recording tests count on
    // that being live play.
    void Mode(int32_t mode) { md::GameFlow.PlaybackMode = mode; }
    void WithPad(int buttons = 6) {
        // The pad is attached before SetUpInput runs, so that the set-up finds it. Call this after
        // SetUp, which would replace the platform and lose the pad.
        plat.PadAttached = true;
        plat.PadButtons = buttons;
        md::SetUpInput();
    }
    // One frame with the keys pressed just before it (and released after it when tap is set).
    void Frame(std::initializer_list<uint8_t> press = {}, bool tap = false) {
        // Keys stay down after the frame unless tap is set, so a later Frame() without arguments
        // runs with them held.
        for (uint8_t k : press) plat.PressKey(k);
        md::HandleGameInput();
        if (tap)
            for (uint8_t k : press) plat.ReleaseKey(k);
    }
    md::ShipRecord& Ship() { return md::Pools.MyShipList[0]; }
    // Reads back(), so the stream must hold at least one byte.
    uint8_t LastByte() const { return ReplayStream.ReplayInput.back(); }

    platform::HeadlessPlatform plat;
};

TEST_F(GameInput, SystemKeysByPlaybackMode) {
    using namespace md;
    // One key press in one playback mode, with the flags expected afterwards. F12 quits in each
    // mode, while the pause keys end a demo instead of pausing it.
    struct Row {
        int32_t Mode;
        uint8_t Key;
        bool Pause, PlayEnd, Quit;
    };
    // clang-format off
    const Row rows[] = {
        {PlaybackLive,   KeyEscape,      true,  false, false},
        {PlaybackLive,   KeyEnter,       true,  false, false},
        {PlaybackLive,   KeyPadEnter,    true,  false, false},
        {PlaybackLive,   KeySpace,       false, false, false},
        {PlaybackLive,   KeyF12,         false, true,  true },
        {PlaybackReplay, KeyEscape,      true,  false, false},
        {PlaybackReplay, KeyZ,           false, false, false},
        {PlaybackReplay, KeyF12,         false, true,  true },
        {PlaybackDemo,   KeyEscape,      false, true,  false},
        {PlaybackDemo,   KeyPadEnter,    false, true,  false},
        {PlaybackDemo,   KeySpace,       false, true,  false},
        {PlaybackDemo,   KeyZ,           false, true,  false},
        {PlaybackDemo,   KeyX,           false, true,  false},
        {PlaybackDemo,   KeyC,           false, true,  false},
        {PlaybackDemo,   KeyA,           false, false, false}, // a key that is not a game key
        {PlaybackDemo,   KeyCursorUp,    false, false, false},
        {PlaybackDemo,   KeyF12,         false, true,  true },
    };
    // clang-format on
    for (const Row& r : rows) {
        // Needed for each row, since a PlayEnd or QuitRequested flag set by one row would spoil
        // the next.
        SetUp();
        Mode(r.Mode);
        // Gives the playback rows a byte to use up. With an empty stream they would open the pause
        // screen by themselves and hide what the key did.
        ReplayStream.ReplayInput.assign(10, 0);
        ReplayStream.ReplayLength = 10;
        Frame({r.Key}, true);
        const std::string what = "mode " + std::to_string(r.Mode) + " key " + std::to_string(r.Key);
        EXPECT_EQ(opened == std::vector<std::string>{"pause"}, r.Pause) << what;
        EXPECT_EQ(IsTrue(LoopFlags.PlayEnd), r.PlayEnd) << what;
        EXPECT_EQ(IsTrue(LoopFlags.QuitRequested), r.Quit) << what;
        // The effect belongs to pausing and to leaving a demo, not to quitting. A demo with Z ends
        // with the sound, a demo with F12 ends without it.
        EXPECT_EQ(TakeSelectSound(), r.Pause || (r.PlayEnd && !r.Quit)) << what;
        // A frame that ends the game goes no further: nothing is played back or recorded.
        const int32_t used = r.PlayEnd ? 0 : 1;
        // Live play appends a byte and leaves the read position alone; playback does the reverse.
        // Escape in live play gives length 11 and position 0, Escape in a replay gives 10 and 1,
        // and F12 leaves 10 and 0 in both.
        EXPECT_EQ(ReplayStream.ReplayLength, 10 + (r.Mode == PlaybackLive ? used : 0)) << what;
        EXPECT_EQ(ReplayStream.ReplayPos, r.Mode == PlaybackLive ? 0 : used) << what;
        TearDown();
    }
}

TEST_F(GameInput, OnlyTheFirstSystemKeyActsAndKeyUpsDoNothing) {
    plat.ReleaseKey(md::KeyEscape); // a key-up alone
    Frame();
    EXPECT_TRUE(opened.empty());
    // The order of the presses decides, not the rank of the keys: Escape came first, so F12 in the
    // same frame is ignored.
    Frame({md::KeyEscape, md::KeyF12});
    EXPECT_EQ(opened, std::vector<std::string>{"pause"});
    EXPECT_FALSE(md::IsTrue(md::LoopFlags.QuitRequested));
    opened.clear();
    // Now F12 comes first, so the game quits and the pause screen stays shut. Neither key was
    // released in between, so this also relies on a second PressKey arriving as a new press.
    Frame({md::KeyF12, md::KeyEscape});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(md::IsTrue(md::LoopFlags.QuitRequested));
}

TEST_F(GameInput, PadButtonsPauseOrEndTheDemo) {
    using namespace md;
    // Buttons pressed in a single frame. In live play the buttons bound to shots and bomb do not
    // pause, but during a replay or demo the same buttons act as system buttons.
    struct Row {
        int32_t Mode;
        uint32_t Buttons; // just pressed, bit 0 = button 1
        bool Pause, PlayEnd;
    };
    // clang-format off
    const Row rows[] = {
        {PlaybackLive,   0b000001, false, false}, // shot 1, shot 2 and bomb play the game
        {PlaybackLive,   0b000010, false, false},
        {PlaybackLive,   0b000100, false, false},
        {PlaybackLive,   0b001000, true,  false},
        {PlaybackLive,   0b100000, true,  false},
        {PlaybackLive,   0b001001, true,  false}, // a game button beside it does not hide button 4
        {PlaybackReplay, 0b000001, true,  false},
        {PlaybackDemo,   0b000010, false, true },
    };
    // clang-format on
    for (const Row& r : rows) {
        SetUp();
        WithPad();
        Mode(r.Mode);
        ReplayStream.ReplayInput.assign(10, 0);
        ReplayStream.ReplayLength = 10;
        // Set after WithPad, so the buttons go from up to down within the tested frame and count
        // as just pressed.
        plat.Pad.Buttons = r.Buttons;
        Frame();
        EXPECT_EQ(opened.size(), r.Pause ? 1u : 0u) << r.Mode << "/" << r.Buttons;
        EXPECT_EQ(IsTrue(LoopFlags.PlayEnd), r.PlayEnd) << r.Mode << "/" << r.Buttons;
        // Pausing and ending a demo both play the effect, so either one expects it.
        EXPECT_EQ(TakeSelectSound(), r.Pause || r.PlayEnd) << r.Mode << "/" << r.Buttons;
        Frame(); // held, not pressed: nothing more
        EXPECT_EQ(opened.size(), r.Pause ? 1u : 0u) << r.Mode << "/" << r.Buttons;
        TearDown();
    }
}

TEST_F(GameInput, LeavingFromThePauseScreenEndsTheFrame) {
    WithPad();
    // Acts like a player who chooses to leave from the pause screen: the flag is set while
    // HandleGameInput is still running.
    onPause = [] { md::LoopFlags.PlayEnd = md::True16; };
    plat.Pad.Buttons = 1u << 4; // button 5 would pause again
    // Escape opens the pause screen first. If the frame went on after that, button 5 would log a
    // second pause and a byte would be recorded, so one entry and a length of 0 show that it
    // stopped.
    Frame({md::KeyEscape});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ReplayStream.ReplayLength, 0);
}

TEST_F(GameInput, ReplayControlsJumpOrChangeTheSpeed) {
    using namespace md;
    struct Row {
        std::vector<uint8_t> Keys;
        // The pad's Y stands before its X in this row, while PadRaw takes X first; the loop below
        // swaps them.
        uint32_t PadY; // raw Y of the pad
        uint32_t PadX;
        const char* Jump; // nullptr: no jump, the frame plays on
        // Value expected after the frame. Up turns the slowdown off, and the other rows keep the
        // True16 set by the reset.
        int16_t Slowdown;
    };
    // Raw axes run from 0 to 65535 with the middle at 32767. Low Y is up and high X is right.
    constexpr uint32_t Mid = 32767, Lo = 0, Hi = 65535;
    // clang-format off
    const Row rows[] = {
        {{KeyCursorRight},                Mid, Mid, "next stage", True16 },
        {{KeyCursorLeft},                 Mid, Mid, "prev stage", True16 },
        {{KeyCursorUp},                   Mid, Mid, nullptr,      False16},
        {{KeyA, KeyCursorLeft, KeyCursorRight}, Mid, Mid, "prev stage", True16}, // the first one counts
        {{KeyCursorLeft},                 Mid, Hi,  "next stage", True16 }, // a pad push overrides
        {{},                              Lo,  Mid, nullptr,      False16},
        {{KeyCursorRight},                Lo,  Mid, nullptr,      False16},
    };
    // clang-format on
    for (const Row& r : rows) {
        SetUp();
        WithPad();
        Mode(PlaybackReplay);
        ReplayStream.ReplayInput.assign(10, 0);
        ReplayStream.ReplayLength = 10;
        plat.Pad = platform::PadRaw{r.PadX, r.PadY, 0};
        // The keys come in a vector, which Frame cannot take, so they are pressed here and the
        // step is called directly.
        for (uint8_t k : r.Keys) plat.PressKey(k);
        md::HandleGameInput();
        // The pad wins over the keys. In the last row the right cursor key alone would jump to the
        // next stage, but the pad pushed up turns it into a speed change, so no jump is logged and
        // one byte is played.
        if (r.Jump) {
            EXPECT_EQ(opened, std::vector<std::string>{r.Jump});
            EXPECT_EQ(ReplayStream.ReplayPos, 0) << "a jump ends the frame's input";
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(ReplayStream.ReplayPos, 1);
        }
        EXPECT_EQ(Pacing.SlowdownEnabled, r.Slowdown);
        TearDown();
    }
    // Cursor down restores the frame limit; in live play the cursor keys only steer.
    SetUp();
    Mode(PlaybackReplay);
    ReplayStream.ReplayInput.assign(10, 0);
    ReplayStream.ReplayLength = 10;
    // Starts from off, so that True16 afterwards can only come from the cursor down key.
    md::Pacing.SlowdownEnabled = md::False16;
    // Tapped rather than held, or the down key would add its bit to the byte recorded by the live
    // frame below.
    Frame({md::KeyCursorDown}, true);
    EXPECT_EQ(md::Pacing.SlowdownEnabled, md::True16);
    Mode(md::PlaybackLive);
    Frame({md::KeyCursorRight});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(LastByte(), md::ReplayBitRight);
}

TEST_F(GameInput, RecordedByteHoldsTheInputsAsRead) {
    // The byte is a sum of bits: up 1, down 2, left and right together 12, shot 1 16, shot 2 32,
    // bomb 64. Up with Z gives 1 + 16 = 17, and all seven keys give 127.
    struct Row {
        std::vector<uint8_t> Held;
        uint8_t Byte;
    };
    using namespace md;
    // clang-format off
    const Row rows[] = {
        {{},                                                         0},
        {{KeyCursorLeft, KeyCursorRight},                           12}, // opposites are recorded
        {{KeyCursorUp, KeyCursorDown},                               3},
        {{KeyCursorUp, KeyZ},                                       17},
        {{KeyCursorDown, KeyX},                                     34},
        {{KeyC},                                                    64},
        {{KeyCursorUp, KeyCursorDown, KeyCursorLeft, KeyCursorRight, KeyZ, KeyX, KeyC}, 127},
    };
    // clang-format on
    for (const Row& r : rows) {
        SetUp();
        for (uint8_t k : r.Held) plat.PressKey(k);
        md::HandleGameInput();
        // Stops the test on a wrong length, as LastByte needs a byte to read.
        ASSERT_EQ(ReplayStream.ReplayLength, 1);
        ASSERT_EQ(ReplayStream.ReplayInput.size(), 1u);
        EXPECT_EQ(LastByte(), r.Byte);
        TearDown();
    }
    // Bytes left beyond the length from an earlier stream do not leak into the new frame's byte.
    SetUp();
    // Four bytes are held but only the first counts, so the new byte belongs at index 1 and the
    // other old ones must go. If the bits were merged into the old 0xFF, the result would be 255
    // instead of shot 1 alone.
    ReplayStream.ReplayInput.assign(4, 0xFF);
    ReplayStream.ReplayLength = 1;
    Frame({KeyZ});
    EXPECT_EQ(ReplayStream.ReplayInput.size(), 2u);
    EXPECT_EQ(LastByte(), md::ReplayBitShot1);
}

TEST_F(GameInput, ConfiguredKeysAndPadButtonsAreUsed) {
    md::Settings.KeyShot1 = 42; // left Shift
    md::Settings.KeyBomb = 29;  // left Ctrl
    md::Settings.PadShot2 = 5;
    md::Settings.PadBomb = 6;
    // Runs after the settings are changed, so the result is the same whether they are read at
    // set-up or on each frame.
    WithPad();
    // X at its maximum is right and Y at 0 is up. Bits 4 and 5 are buttons 5 and 6, bound above to
    // shot 2 and bomb.
    plat.Pad = platform::PadRaw{65535, 0, (1u << 4) | (1u << 5)};
    Frame({42, 29, KeyZ});
    EXPECT_EQ(LastByte(), md::ReplayBitUp | md::ReplayBitRight | md::ReplayBitShot1 | md::ReplayBitShot2 |
                              md::ReplayBitBomb);
    // Button 5 pauses when it is unbound, as the pause screen test above relies on. Binding it to
    // shot 2 takes that role away.
    EXPECT_TRUE(opened.empty()) << "game buttons do not pause";
    Frame(); // everything still held
    // The same inputs without the bomb, which counts only on the frame of its press.
    EXPECT_EQ(LastByte(), md::ReplayBitUp | md::ReplayBitRight | md::ReplayBitShot1 | md::ReplayBitShot2);
}

TEST_F(GameInput, BombActsOnThePressOnly) {
    WithPad();
    Frame({KeyC});
    Frame();
    Frame();
    // The key goes up and the pad button goes down between the same two frames. A check on a
    // merged "bomb held" state would see no change here, so the press has to be noticed for each
    // device on its own.
    plat.ReleaseKey(KeyC);
    plat.Pad.Buttons = 1u << 2; // pad bomb button 3
    Frame();
    Frame();
    plat.Pad.Buttons = 0;
    Frame();
    plat.Pad.Buttons = 1u << 2;
    Frame();
    ASSERT_EQ(ReplayStream.ReplayLength, 7);
    // Works on a copy cut down to the bomb bit. By frame: key pressed, held, held, pad pressed,
    // held, released, pressed again, which gives 64, 0, 0, 64, 0, 0, 64.
    std::vector<uint8_t> got(ReplayStream.ReplayInput.begin(), ReplayStream.ReplayInput.end());
    for (uint8_t& b : got) b &= md::ReplayBitBomb;
    EXPECT_EQ(got, (std::vector<uint8_t>{64, 0, 0, 64, 0, 0, 64}));
}

TEST_F(GameInput, NothingIsReadOrPlayedBackWhileTheShipIsAway) {
    // Walks over pointers to members, so the same checks run with each of the three flags set
    // alone.
    for (int16_t md::PlayerState::*flag : {&md::PlayerState::PlayerEntering, &md::PlayerState::RespawnPending,
                                           &md::PlayerState::GameOverPending}) {
        for (int32_t mode : {md::PlaybackLive, md::PlaybackReplay}) {
            SetUp();
            Mode(mode);
            // The stream says left and the key pressed below says left too. Whichever source the
            // mode uses, reading it would move and bank the ship.
            ReplayStream.ReplayInput.assign(3, md::ReplayBitLeft);
            ReplayStream.ReplayLength = 3;
            md::Player.*flag = md::True16;
            Frame({md::KeyCursorLeft});
            EXPECT_EQ(ReplayStream.ReplayLength, 3);
            EXPECT_EQ(ReplayStream.ReplayInput.size(), 3u);
            EXPECT_EQ(ReplayStream.ReplayPos, 0);
            EXPECT_EQ(Ship().VX, 0.0f);
            EXPECT_EQ(Input.ShipBank, 0);
            TearDown();
        }
    }
}

TEST_F(GameInput, PlaybackFollowsTheStreamAndPausesAtItsEnd) {
    Mode(md::PlaybackReplay);
    // Keys pressed during playback are not read.
    plat.PressKey(KeyX);
    plat.PressKey(KeyZ);
    // Frame one steers left with the bomb, frame two steers left with shot 2. The two bytes differ
    // in the bomb and shot bits so that stale flags from the first frame would show in the second.
    ReplayStream.ReplayInput = {md::ReplayBitLeft | md::ReplayBitBomb,
                                md::ReplayBitLeft | md::ReplayBitShot2};
    ReplayStream.ReplayLength = 2;
    md::HandleGameInput();
    EXPECT_EQ(ReplayStream.ReplayPos, 1);
    EXPECT_TRUE(md::IsTrue(Input.InputLeft));
    EXPECT_TRUE(md::IsTrue(Input.InputBomb));
    // X and Z are held down on the keyboard, so a shot flag here would mean that playback had read
    // the keys.
    EXPECT_FALSE(md::IsTrue(Input.InputShot1) || md::IsTrue(Input.InputShot2));
    EXPECT_FLOAT_EQ(Ship().VX, -8.5f);
    md::HandleGameInput();
    EXPECT_TRUE(md::IsTrue(Input.InputShot2));
    EXPECT_FALSE(md::IsTrue(Input.InputBomb));
    // Shot 2 slows the ship from 8.5 to 5.5, so the speed follows the played byte as well.
    EXPECT_FLOAT_EQ(Ship().VX, -5.5f);
    EXPECT_TRUE(opened.empty());

    // Used up: the pause screen, on every frame, and no stale input acts.
    md::HandleGameInput();
    md::HandleGameInput();
    EXPECT_EQ(opened, (std::vector<std::string>{"pause", "pause"}));
    // The last byte held left and shot 2. Both have to be cleared once the stream has run out, or
    // the ship would drift and fire behind the pause screen.
    EXPECT_FALSE(md::IsTrue(Input.InputLeft) || md::IsTrue(Input.InputShot2) || md::IsTrue(Input.InputBomb));
    EXPECT_EQ(Ship().VX, 0.0f);
    EXPECT_EQ(Ship().GunOn[0], 0);
    EXPECT_EQ(ReplayStream.ReplayLength, 2) << "playback records nothing";
}

TEST_F(GameInput, EmptyOrShortStreamPausesOnTheFirstFrame) {
    Mode(md::PlaybackDemo);
    // The reset leaves no bytes in the stream, so there is nothing to play even on the first
    // frame.
    md::HandleGameInput();
    EXPECT_EQ(opened, std::vector<std::string>{"pause"});
    // A length beyond the bytes held counts only the bytes held.
    SetUp();
    Mode(md::PlaybackDemo);
    ReplayStream.ReplayInput = {md::ReplayBitUp};
    // Claims five bytes while one is held. The first frame plays that byte and the second pauses,
    // without reading past the end.
    ReplayStream.ReplayLength = 5;
    md::HandleGameInput();
    EXPECT_TRUE(opened.empty());
    md::HandleGameInput();
    EXPECT_EQ(opened, std::vector<std::string>{"pause"});
}

TEST_F(GameInput, HeadingAndSpeedOfTheEightDirections) {
    using namespace md;
    // Headings are in degrees from the right and grow clockwise on screen, because Y points down:
    // 90 is down, 270 is up. Speed is 8.5 without a shot button, 5.5 with one and 3.5 with both.
    // On a diagonal each axis gets 8.5 times the cosine of 45 degrees, about 6.0104.
    struct Row {
        std::vector<uint8_t> Keys;
        float Heading, Speed, VX, VY;
    };
    // clang-format off
    const Row rows[] = {
        {{KeyCursorRight, KeyCursorDown},        45, 8.5f,  6.0104f,  6.0104f},
        {{KeyCursorLeft,  KeyCursorDown},       135, 8.5f, -6.0104f,  6.0104f},
        {{KeyCursorLeft,  KeyCursorUp},         225, 8.5f, -6.0104f, -6.0104f},
        {{KeyCursorRight, KeyCursorUp},         315, 8.5f,  6.0104f, -6.0104f},
        {{KeyCursorRight},                        0, 8.5f,  8.5f,     0.0f   },
        {{KeyCursorDown},                        90, 8.5f,  0.0f,     8.5f   },
        {{KeyCursorLeft},                       180, 8.5f, -8.5f,     0.0f   },
        {{KeyCursorUp},                         270, 8.5f,  0.0f,    -8.5f   },
        {{KeyCursorUp, KeyZ},                   270, 5.5f,  0.0f,    -5.5f   },
        {{KeyCursorUp, KeyX},                   270, 5.5f,  0.0f,    -5.5f   },
        {{KeyCursorUp, KeyZ, KeyX},             270, 3.5f,  0.0f,    -3.5f   },
        {{KeyCursorUp, KeyCursorDown, KeyCursorRight}, 0, 8.5f, 8.5f, 0.0f   }, // up and down cancel
    };
    // clang-format on
    for (const Row& r : rows) {
        SetUp();
        for (uint8_t k : r.Keys) plat.PressKey(k);
        HandleGameInput();
        EXPECT_FLOAT_EQ(Ship().Heading, r.Heading) << r.Heading;
        EXPECT_FLOAT_EQ(Input.ShipSpeed, r.Speed) << r.Heading;
        // Compared with a tolerance, because the table is rounded to four places and a sine or
        // cosine need not come out as exactly 0.
        EXPECT_NEAR(Ship().VX, r.VX, 1e-4f) << r.Heading;
        EXPECT_NEAR(Ship().VY, r.VY, 1e-4f) << r.Heading;
        TearDown();
    }
}

TEST_F(GameInput, NoDirectionStopsTheShipAndKeepsItsHeading) {
    Frame({md::KeyCursorLeft, md::KeyCursorUp});
    plat.ReleaseKey(md::KeyCursorLeft);
    plat.ReleaseKey(md::KeyCursorUp);
    // With a direction held, Z would bring the speed down to 5.5. As no direction is held, the 8.5
    // of the frame before must stay.
    plat.PressKey(KeyZ);
    Frame();
    EXPECT_FLOAT_EQ(Ship().Heading, 225.0f);
    EXPECT_EQ(Ship().VX, 0.0f);
    EXPECT_EQ(Ship().VY, 0.0f);
    EXPECT_FLOAT_EQ(Input.ShipSpeed, 8.5f) << "the speed of the last move is kept";
    // Left and right together: no horizontal move, the bank returns towards level.
    for (int i = 0; i < 3; ++i) Frame({md::KeyCursorRight});
    EXPECT_EQ(Input.ShipBank, 3);
    // Right is still held from the loop above, so the two directions now cancel.
    plat.PressKey(md::KeyCursorLeft);
    Frame();
    // One step back from 3, the same as with no direction at all.
    EXPECT_EQ(Input.ShipBank, 2);
    EXPECT_EQ(Ship().VX, 0.0f);
    EXPECT_FALSE(md::IsTrue(Input.InputLeft) || md::IsTrue(Input.InputRight));
    // The recorded byte keeps both directions although the Input flags show neither, and it holds
    // shot 1 because Z was never released.
    EXPECT_EQ(LastByte(), md::ReplayBitLeft | md::ReplayBitRight | md::ReplayBitShot1);
}

TEST_F(GameInput, BankAndFrameFollowTheStick) {
    // Ten frames left, then level: bank -1..-7 and back to 0; frame = (bank + 7) / 3.
    std::vector<int32_t> banks, frames;
    plat.PressKey(md::KeyCursorLeft);
    // The bank moves by one a frame and stops at -7, so the last three of the ten frames stay
    // there.
    for (int i = 0; i < 10; ++i) {
        md::HandleGameInput();
        banks.push_back(Input.ShipBank);
        frames.push_back(Ship().Frame);
    }
    plat.ReleaseKey(md::KeyCursorLeft);
    plat.PressKey(md::KeyCursorRight);
    // From -7 to 7 takes 14 frames; the two extra ones show the stop on the right side.
    for (int i = 0; i < 16; ++i) {
        md::HandleGameInput();
        banks.push_back(Input.ShipBank);
        frames.push_back(Ship().Frame);
    }
    EXPECT_EQ(banks, (std::vector<int32_t>{-1, -2, -3, -4, -5, -6, -7, -7, -7, -7, -6, -5, -4,
                                           -3, -2, -1, 0,  1,  2,  3,  4,  5,  6,  7,  7,  7}));
    // Whole-number division: a bank of -4 gives 3 / 3 = 1, -5 gives 2 / 3 = 0 and 7 gives 14 / 3 =
    // 4.
    EXPECT_EQ(frames, (std::vector<int32_t>{2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                            1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4}));
    plat.ReleaseKey(md::KeyCursorRight);
    // With no key held the bank returns by one a frame, so 7 needs exactly seven frames to reach
    // 0.
    for (int i = 0; i < 7; ++i) md::HandleGameInput();
    EXPECT_EQ(Input.ShipBank, 0);
    EXPECT_EQ(Ship().Frame, 2);
}

TEST_F(GameInput, EitherShotButtonTurnsOnGunZeroOfShipAndOptions) {
    for (uint8_t key : {KeyZ, KeyX}) {
        SetUp();
        // A marker that would be lost if the input step wrote to the fourth record, either when
        // firing starts or when it stops.
        md::Pools.MyShipList[3].GunOn[0] = 7; // the exhaust has no gun: left alone
        Frame({key});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(md::Pools.MyShipList[i].GunOn[0], md::True16) << i;
        EXPECT_EQ(md::Pools.MyShipList[3].GunOn[0], 7);
        plat.ReleaseKey(key);
        Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(md::Pools.MyShipList[i].GunOn[0], md::False16) << i;
        TearDown();
    }
}

TEST_F(GameInput, PadSteersAndShootsInLivePlay) {
    WithPad();
    plat.Pad = platform::PadRaw{0, 65535, 1u}; // left and down, shot 1 pressed
    Frame();
    EXPECT_EQ(LastByte(), md::ReplayBitLeft | md::ReplayBitDown | md::ReplayBitShot1);
    Frame(); // held: axes -2 / 2 and the button held still count
    EXPECT_EQ(LastByte(), md::ReplayBitLeft | md::ReplayBitDown | md::ReplayBitShot1);
    EXPECT_FLOAT_EQ(Ship().Heading, 135.0f);
    // The pad stays attached but no longer answers. The last state it gave must not live on as
    // held input.
    plat.PadAnswers = false; // unplugged: no movement, no buttons
    Frame();
    EXPECT_EQ(LastByte(), 0);
    EXPECT_EQ(Ship().VX, 0.0f);
}

TEST_F(GameInput, MissingShipPartsAreNotTouched) {
    // With no ship at all the frame must still run: the bank lives in Input, so it changes without
    // a record to show it.
    md::Pools.MyShipList.clear();
    Frame({md::KeyCursorLeft, KeyZ});
    EXPECT_EQ(Input.ShipBank, -1);
    // Only the ship exists, without options. The keys are still held, so its gun turns on and the
    // missing records are left out.
    md::Pools.MyShipList.resize(1);
    Frame();
    EXPECT_EQ(md::Pools.MyShipList[0].GunOn[0], md::True16);
}

TEST_F(GameInput, OutOfRangeConfiguredKeysAndButtonsAreNeverHeld) {
    // Values from a damaged settings file.
    md::Settings.KeyShot1 = 999;
    md::Settings.KeyShot2 = -5;
    md::Settings.PadShot1 = 0;
    md::Settings.PadBomb = 77;
    WithPad();
    // Every button bit is set, so a number outside the pad's range that was turned into a bit
    // anyway would show up. Shot 2 is not checked, because its pad button keeps a usable setting.
    plat.Pad.Buttons = 0xFFFFFFFFu;
    Frame();
    EXPECT_FALSE(md::IsTrue(Input.InputShot1));
    EXPECT_FALSE(md::IsTrue(Input.InputBomb));
}

} // namespace
