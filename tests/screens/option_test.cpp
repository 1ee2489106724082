// The option screen: where it opens, every setting it changes, the key and button assignment on
// the three button rows, DEFAULT.
#include "screen_fixture.h"

#include "game/screens/key_names.h"
#include "game/screens/option_rows.h"
#include "game/screens/option_screen.h"

namespace {

using namespace md;
using gametest::TextAt;
using screentest::ScreenTest;

// Plays scripted keys and pad buttons into the option screen and checks the settings, cursor,
// window, clicks and drawn text that result. Tap and Then only queue steps; they run inside
// OptionLoop, so checks made midway sit in Then and the others follow the loop. A script has to
// end with a step that leaves the screen, and the frame counter then tells which step did. Clicks
// returns the clicks gathered since it was last called, so a bare call to it starts a new count.
class Option : public ScreenTest {
  protected:
    // Taps that bring the cursor from EXIT to row `row` (downwards, wrapping), from frame 0 on;
    // the frame after them.
    int GoToRow(int32_t row) {
        int f = 0;
        // Row 5 takes six taps, 7 to 0 and on to 5, on frames 0, 2, up to 10, and the result is
        // 12. For EXIT itself there are no taps and the result is 0. A row outside 0 to 7 would
        // never end the loop.
        for (int32_t r = OptionExit; r != row; r = (r + 1) % 8, f += 2) Tap(f, KeyCursorDown);
        return f;
    }
    // True when the last frame drew text as the settings line of a row.
    static bool LineShown(int32_t row, const std::string& text) {
        // Reads only as many characters as the text has, so it compares the start of the line.
        // Expected texts therefore run up to the closing bracket, which pins the whole value.
        return TextAt(48, OptionRowY(row), static_cast<int>(text.size()), 1) == text;
    }
    // The opening curtain covers frames 0..7: frame 8 is the first drawn without it.
    static constexpr int Opened = 9;
};

TEST_F(Option, OpensOnExitUpGoesToDefaultDownWrapsToTheScreenMode) {
    std::vector<int32_t> cursor;
    const int f = Opened;
    Then(f, [&] {
        cursor.push_back(Screens.OptionCursor);
        EXPECT_EQ(TextAt(36, 288, 4, 1), "EXIT");
        EXPECT_EQ(TextAt(12, 288, 2, 10), "9:") << "the highlight bar on EXIT";
    });
    Tap(f, KeyCursorUp);
    Then(f + 2, [&] {
        cursor.push_back(Screens.OptionCursor);
        EXPECT_EQ(TextAt(12, 256, 2, 10), "9:") << "the highlight bar on DEFAULT";
    });
    Tap(f + 2, KeyCursorDown);
    Tap(f + 4, KeyCursorDown);
    Then(f + 6, [&] { cursor.push_back(Screens.OptionCursor); });
    Tap(f + 6, KeyCursorRight); // sideways: EXIT
    Tap(f + 8, KeyEnter);
    OptionLoop();
    EXPECT_EQ(cursor, (std::vector<int32_t>{7, 6, 0}));
    // The sideways key has to have moved the cursor from row 0 to EXIT, or Enter on frame 17 would
    // change the screen mode instead of leaving.
    EXPECT_EQ(frame, f + 8);
    EXPECT_EQ(Clicks().size(), 5u);
}

TEST_F(Option, DecideChangesScreenModeAndVolumesAndTheEffectClickUsesTheNewVolume) {
    Settings.SeVolume = 5;
    Settings.BgmVolume = 5;
    int f = GoToRow(OptionScreenMode);
    Tap(f, KeyEnter);
    Then(f + 2, [&] { EXPECT_EQ(Settings.WindowedNextStart, 1); });
    Tap(f += 2, KeyCursorDown);
    // Volumes run from 0 to 5 and wrap: one decide takes 5 to 0, shown as OFF, and the next takes
    // 0 to 1.
    Tap(f += 2, KeySpace);
    Tap(f += 2, KeyCursorDown);
    Then(f += 2, [&] {
        EXPECT_EQ(Settings.BgmVolume, 0);
        Clicks();
    });
    Tap(f, KeyEnter); // SE 5 -> OFF: silent
    Then(f + 2, [&] {
        EXPECT_EQ(Settings.SeVolume, 0);
        EXPECT_TRUE(Clicks().empty()) << "nothing is heard at OFF";
    });
    Tap(f += 2, KeyEnter); // OFF -> 1: heard at the new volume
    Then(f + 2, [&] {
        EXPECT_EQ(Settings.SeVolume, 1);
        // The check two frames earlier emptied the list, so this is the click of the last decide
        // alone, at the level that belongs to volume 1.
        EXPECT_EQ(Clicks(), std::vector<int32_t>{-800});
    });
    Then(f + 2, [&] {
        EXPECT_TRUE(LineShown(OptionScreenMode, "SCREEN <WINDOW>"));
        EXPECT_TRUE(LineShown(OptionBgmVolume, "BGM <Volume OFF>"));
        EXPECT_TRUE(LineShown(OptionSeVolume, "SE  <Volume 1>"));
    });
    Tap(f += 2, KeyEscape);
    OptionLoop();
    EXPECT_EQ(frame, f);
    EXPECT_EQ(Settings.Windowed, 1) << "this run keeps its mode";
}

// Every scan code pressed on the bomb row: only the 28 named keys are assigned, each with a click.
TEST_F(Option, OnlyTheTwentyEightNamedKeysCanBeAssigned) {
    int f = GoToRow(OptionBomb);
    int assigned = 0;
    // Escape, code 1, is left out because it leaves the screen; the codes skipped below quit or
    // move the cursor.
    for (int code = 2; code < 256; ++code) {
        if (code == KeyF12 || code == KeyCursorUp || code == KeyCursorDown || code == KeyCursorLeft ||
            code == KeyCursorRight)
            continue;
        // The code is copied because the step runs long after the loop has moved on. Setting 46
        // again shows whether this key changed the binding, and pressing and releasing in one step
        // lets each code take a single frame.
        Then(f, [this, code] {
            Settings.KeyBomb = 46;
            Clicks();
            plat.PressKey(static_cast<uint8_t>(code));
            plat.ReleaseKey(static_cast<uint8_t>(code));
        });
        // Shares its frame with the press of the next code, so it must stay queued ahead of that
        // step, which resets KeyBomb and the clicks.
        Then(f + 1, [&, code] {
            const bool named = IsAssignableKey(code);
            EXPECT_EQ(Settings.KeyBomb, named ? code : 46) << code;
            // Needed for code 46 itself, where the binding reads 46 whether or not it was
            // assigned; only the click tells.
            EXPECT_EQ(Clicks().size(), named ? 1u : 0u) << code;
            EXPECT_EQ(Screens.OptionCursor, OptionBomb) << code << " neither decides nor leaves";
            assigned += named;
        });
        f += 1;
    }
    Tap(f + 1, KeyEscape);
    OptionLoop();
    EXPECT_EQ(assigned, 28);
    EXPECT_STREQ(KeyName(42), "SHIFT");
    EXPECT_STREQ(KeyName(29), "CTRL");
    EXPECT_STREQ(KeyName(43), "");
}

TEST_F(Option, KeysAreAssignedOnlyOnTheThreeButtonRows) {
    struct Case {
        int32_t Row;
        uint8_t Key;
        int32_t Shot1, Shot2, Bomb; // the keys afterwards
        bool Leaves;
    };
    // clang-format off
    const Case cases[] = {
        {OptionShot1,      30,          30, 45, 46, false},
        {OptionShot2,      45,          44, 45, 46, false}, // X to shot 2: the same key, a click
        {OptionShot2,      30,          44, 30, 46, false},
        {OptionShot2,      KeyEnter,    44, 45, 46, false},
        {OptionShot2,      KeyEscape,   44, 45, 46, true},
        {OptionBomb,       50,          44, 45, 50, false},
        {OptionScreenMode, 30,          44, 45, 46, false},
        {OptionDefault,    45,          44, 45, 46, true},  // shot 2 cancels off the button rows
        {OptionBgmVolume,  44,          44, 45, 46, false}, // shot 1 decides there
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case starts again from the default keys 44, 45 and 46, so the expected columns do
        // not build on the case before.
        SetUp();
        const int f = GoToRow(c.Row);
        Tap(f, c.Key);
        Tap(f + 2, KeyEscape);
        OptionLoop();
        const std::string name = std::to_string(c.Row) + "/" + std::to_string(c.Key);
        EXPECT_EQ(Settings.KeyShot1, c.Shot1) << name;
        EXPECT_EQ(Settings.KeyShot2, c.Shot2) << name;
        EXPECT_EQ(Settings.KeyBomb, c.Bomb) << name;
        // When the key itself leaves, the loop ends on f and the Escape is never played; otherwise
        // that Escape ends it on f + 2.
        EXPECT_EQ(frame, c.Leaves ? f : f + 2) << name;
    }
    // The default of 3 plus one decide by key 44.
    EXPECT_EQ(Settings.BgmVolume, 4) << "the last case decided on the music volume";
}

TEST_F(Option, PadButtonsAreAssignedOnTheButtonRowsAndDecideElsewhere) {
    UseJoystick(9);
    int f = GoToRow(OptionBomb);
    Then(f, [this] { plat.Pad.Buttons = 1u << 6; }); // button 7
    Then(f + 1, [this] { plat.Pad.Buttons = 0; });
    Then(f + 2, [&] {
        EXPECT_EQ(Settings.PadBomb, 7);
        EXPECT_TRUE(LineShown(OptionBomb, "BOMB         <7> <C>"));
    });
    Tap(f + 2, KeyCursorUp); // shot 2 row: the first button just pressed wins
    // Bit n - 1 stands for button n, so these are buttons 4 and 9 in the same frame; the lower
    // one, 4, is expected in PadShot2.
    Then(f + 4, [this] { plat.Pad.Buttons = (1u << 3) | (1u << 8); });
    Then(f + 5, [this] { plat.Pad.Buttons = 0; });
    Tap(f + 6, KeyCursorLeft); // EXIT; button 1 (shot 1) decides there
    Then(f + 8, [this] { plat.Pad.Buttons = 1; });
    OptionLoop();
    EXPECT_EQ(Settings.PadShot2, 4);
    // Still 1, because off the button rows the press decides and assigns nothing.
    EXPECT_EQ(Settings.PadShot1, 1);
    EXPECT_EQ(frame, f + 8);
}

TEST_F(Option, DefaultRestoresEverySettingAndShrinksTheWindowAtOnce) {
    // Everything DEFAULT restores is first moved off its default, so that each check can fail.
    // Windowed is this run's own mode and stays 1, which is why the new size shows at once.
    Settings.Windowed = 1;
    Settings.WindowSizeIndex = 3;
    ApplyWindowSize();
    ASSERT_EQ(plat.Window.ClientWidth, 540);
    Settings.WindowedNextStart = 1;
    Settings.BgmVolume = 0;
    Settings.SeVolume = 5;
    Settings.KeyShot1 = 30;
    Settings.KeyShot2 = 31;
    Settings.KeyBomb = 32;
    Settings.PadShot1 = 9;
    Settings.PadShot2 = 8;
    Settings.PadBomb = 7;
    Settings.GamesStarted = 12;
    // One Up from EXIT is DEFAULT, so the window can be checked on frame 4. The drawn line has to
    // wait until the curtain is gone.
    Tap(0, KeyCursorUp);
    Tap(2, KeyEnter);
    Then(4, [this] {
        EXPECT_EQ(plat.Window.ClientWidth, 360);
        EXPECT_EQ(plat.Window.ClientHeight, 480);
        EXPECT_EQ(plat.Window.Caption, "MOONLITE DRIFT [360x480]");
    });
    Then(Opened, [] { EXPECT_TRUE(LineShown(OptionScreenMode, "SCREEN <FLL SCREEN>")); });
    Tap(Opened, KeyEscape);
    OptionLoop();
    SettingsState expected{};
    expected.Windowed = 1;
    expected.GamesStarted = 12;
    const SettingsState& s = Settings;
    EXPECT_EQ(s.WindowSizeIndex, 0);
    EXPECT_EQ(s.WindowedNextStart, expected.WindowedNextStart);
    EXPECT_EQ(s.BgmVolume, 3);
    EXPECT_EQ(s.SeVolume, 3);
    EXPECT_EQ((std::vector<int32_t>{s.KeyShot1, s.KeyShot2, s.KeyBomb, s.PadShot1, s.PadShot2, s.PadBomb}),
              (std::vector<int32_t>{44, 45, 46, 1, 2, 3}));
    EXPECT_EQ(s.GamesStarted, 12) << "the count of games is not a setting of this screen";
    EXPECT_EQ(s.Windowed, 1);
}

} // namespace
