/*
 * Runs the option screen, where one cursor, kept in Screens, decides what input means and which
 * help is shown. HandleInput first reads the directions, then lets the row's key and button
 * readers assign or add decide and cancel, and finally carries out one action. Changes go straight
 * into Settings, so the next Draw shows them without a separate copy. The loop ends when OptionEnd
 * is set by EXIT or a cancel.
 */
#include "game/screens/option_screen.h"

#include "game/render/cursor.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/gdi_text.h"
#include "game/render/stars.h"
#include "game/render/text.h"
#include "game/runtime/present.h"
#include "game/runtime/window.h"
#include "game/screens/cursor_repeat.h"
#include "game/screens/key_names.h"
#include "game/screens/menu_input.h"
#include "game/screens/option_rows.h"
#include "game/screens/screen_loop.h"
#include "game/screens/screen_state.h"
#include "game/screens/select_sound.h"
#include "game/session/input_state.h"
#include "game/session/loop_flags.h"
#include "game/session/screen_effects.h"
#include "game/session/settings_state.h"

namespace md {

namespace {

constexpr uint32_t White = 16777215;
// With red in the low byte this is full blue and green with no red.
constexpr uint32_t Cyan = 16776960;
constexpr int32_t VolumeSteps = 6;

// Returns a reference, so assigning to Item() moves the cursor itself.
int32_t& Item() {
    return Screens.OptionCursor;
}

bool OnAssignmentRow() {
    // Relies on the three button rows being neighbours, 3 to 5, in the enum.
    return Item() >= OptionShot1 && Item() <= OptionBomb;
}

int32_t& AssignedKey() {
    SettingsState& s = Settings;
    // Any row other than the first two ends at the bomb key, so callers check OnAssignmentRow
    // first. AssignedButton follows the same rule.
    return Item() == OptionShot1 ? s.KeyShot1 : Item() == OptionShot2 ? s.KeyShot2 : s.KeyBomb;
}

int32_t& AssignedButton() {
    SettingsState& s = Settings;
    return Item() == OptionShot1 ? s.PadShot1 : Item() == OptionShot2 ? s.PadShot2 : s.PadBomb;
}

// Every setting of the screen back to the settings file's defaults; the games-started count stays.
void RestoreDefaults() {
    const SettingsState defaults{};
    SettingsState& s = Settings;
    s.WindowedNextStart = defaults.WindowedNextStart;
    s.WindowSizeIndex = defaults.WindowSizeIndex;
    s.BgmVolume = defaults.BgmVolume;
    s.SeVolume = defaults.SeVolume;
    s.KeyShot1 = defaults.KeyShot1;
    s.KeyShot2 = defaults.KeyShot2;
    s.KeyBomb = defaults.KeyBomb;
    s.PadShot1 = defaults.PadShot1;
    s.PadShot2 = defaults.PadShot2;
    s.PadBomb = defaults.PadBomb;
}

// Key-downs after the directions: on the three button rows a named key is assigned at once;
// elsewhere the decide keys decide and the shot-2 key cancels.
void ReadKeysOfRow(const KeyEventBatch& events, MenuInput& in) {
    for (const platform::KeyEvent& e : events) {
        if (e.Code == 0 || !e.Down) continue;
        if (OnAssignmentRow()) {
            // Keys without a name, such as the cursor keys, are passed over and leave the
            // assignment unchanged.
            if (!IsAssignableKey(e.Code)) continue;
            PlaySelectSound();
            // The loop goes on after an assignment, so of several named keys in one batch the last
            // one stays.
            AssignedKey() = e.Code;
        } else {
            if (IsDecideKey(e.Code)) in.Decide = true;
            if (e.Code == Settings.KeyShot2) in.Cancel = true;
        }
    }
}

// The pad's buttons: on the three button rows the first one just pressed is assigned.
void ReadButtonsOfRow(MenuInput& in) {
    // PadState was already filled by ReadOptionDirections in this frame, so it is not read again
    // here.
    if (!IsTrue(Input.JoystickPresent)) return;
    auto pressed = [](int32_t b) { return PadButton(Input.PadState, b) == PadButtonPressed; };
    if (!OnAssignmentRow()) {
        if (pressed(Settings.PadShot1)) in.Decide = true;
        if (pressed(Settings.PadShot2)) in.Cancel = true;
        return;
    }
    for (int32_t b = 1; b <= Input.PadButtonCount; ++b) {
        if (!pressed(b)) continue;
        PlaySelectSound();
        AssignedButton() = b;
        // Stopping here gives the lowest-numbered button when several are pressed in the same
        // frame.
        return;
    }
}

void Move(int32_t step) {
    // From a counter of 0 the first call moves at once and reloads 6; with the direction held, the
    // next move comes on the sixth call after it.
    if (!CursorRepeatStep(Screens.CursorRepeat)) return;
    PlaySelectSound();
    Item() = WrapCursor(Item(), step, OptionScreenMode, OptionLast);
}

void Decide() {
    SettingsState& s = Settings;
    switch (Item()) {
    case OptionScreenMode:
        PlaySelectSound();
        // Only the next start changes; Settings.Windowed keeps the mode of the current run.
        s.WindowedNextStart = s.WindowedNextStart == 0 ? 1 : 0;
        break;
    case OptionBgmVolume:
        PlaySelectSound();
        // The volume runs through 0..5 and returns from 5 to 0, which is shown as OFF.
        s.BgmVolume = (s.BgmVolume + 1) % VolumeSteps;
        break;
    case OptionSeVolume:
        // The click comes after the change, so the new volume is what is heard.
        s.SeVolume = (s.SeVolume + 1) % VolumeSteps;
        PlaySelectSound();
        break;
    case OptionDefault:
        PlaySelectSound();
        RestoreDefaults();
        // The restored WindowSizeIndex takes effect only when applied, and that makes sense only
        // for a window.
        if (s.Windowed == 1) ApplyWindowSize();
        break;
    case OptionExit:
        PlaySelectSound();
        LoopFlags.OptionEnd = True16;
        break;
    // The button rows have nothing to decide; their input is dealt with in ReadKeysOfRow and
    // ReadButtonsOfRow.
    default: break;
    }
}

void HandleInput() {
    KeyEventBatch events;
    MenuInput in = ReadOptionDirections(events);
    // F12 may just have requested the quit, and then no setting is changed any more.
    if (IsTrue(LoopFlags.QuitRequested)) return;
    ReadKeysOfRow(events, in);
    ReadButtonsOfRow(in);
    // One action per frame, directions before decide and cancel. A release therefore counts only
    // in a frame without any other action.
    if (in.Up)
        Move(-1);
    else if (in.Down)
        Move(1);
    else if (in.Sideways) {
        // Sideways on EXIT itself does nothing, not even the sound.
        if (Item() != OptionExit) {
            PlaySelectSound();
            Item() = OptionExit;
        }
    } else if (in.Decide)
        Decide();
    else if (in.Cancel) {
        PlaySelectSound();
        LoopFlags.OptionEnd = True16;
    } else if (in.Release)
        Screens.CursorRepeat = 0;
}

std::string Volume(int32_t value) {
    return value == 0 ? "OFF>" : std::to_string(value) + ">";
}

std::string Buttons(int32_t pad, int32_t key) {
    // A key code outside the name table shows as an empty pair of brackets.
    return "<" + std::to_string(pad) + "> <" + KeyName(key) + ">";
}

void DrawHelp() {
    const OptionRow& row = OptionRows[Item()];
    const GdiFont& font = GdiFonts.MenuFont;
    using platform::Tr;
    // The first character is tested, so an unused text has to be "" and not a null pointer.
    if (*row.Caption) DrawGdiText(0, 416, Tr(row.Caption), White, font);
    if (*row.Second) DrawGdiText(0, 432, Tr(row.Second), White, font);
    if (*row.Decide) DrawGdiText(0, 448, Tr(row.Decide), Cyan, font);
    if (!row.AssignsButtons) return;
    // The two assignment lines use y 432 and 448, which are free because such rows leave Second
    // and Decide empty.
    DrawGdiText(0, 432, Tr(OptionPadLabel), Cyan, font);
    DrawGdiText(72, 432, Tr(OptionPadHelp), Cyan, font);
    DrawGdiText(0, 448, Tr(OptionKeyLabel), Cyan, font);
    DrawGdiText(72, 448, Tr(OptionKeyHelp), Cyan, font);
}

void DrawList() {
    DrawText(36, 64, "SYSTEM", TextStyle0, AlignLeft);
    DrawText(36, 112, "SOUND", TextStyle0, AlignLeft);
    DrawText(36, 176, "CONTROL       Pad Key", TextStyle0, AlignLeft);
    // The setting rows are indented to x 48 and get their text from OptionSettingLine; DEFAULT and
    // EXIT have no value and are drawn on their own at x 36.
    for (int32_t c = OptionScreenMode; c <= OptionBomb; ++c)
        DrawText(48, OptionRowY(c), OptionSettingLine(c), TextStyle1, AlignLeft);
    DrawText(36, OptionRowY(OptionDefault), "DEFAULT", TextStyle1, AlignLeft);
    DrawText(36, OptionRowY(OptionExit), "EXIT", TextStyle1, AlignLeft);
}

void Draw() {
    DrawBackground();
    DrawTopBox();
    DrawBottomPanel();
    DrawText(180, 16, "OPTION", TextStyle1, AlignCentre);
    const int32_t y = OptionRowY(Item());
    // The bar is drawn before the list, so the text of the chosen row lies on top of it.
    DrawText(180, y, "9::::::::::::::::::::::::::;", GlyphSet10, AlignCentre);
    // The cursor picture sits 8 above the row's y: for EXIT, 16 x (14 + 4) = 288 gives 280.
    DrawCursor(2, static_cast<float>(y - 8));
    DrawHelp();
    DrawList();
    DrawFadeCurtain();
    PresentFrame();
}

} // namespace

// Builds the text from Settings at each call, so it follows every change at once. A position
// without a value, DEFAULT or EXIT, gives an empty string.
std::string OptionSettingLine(int32_t cursor) {
    const SettingsState& s = Settings;
    switch (cursor) {
    case OptionScreenMode:
        return std::string("SCREEN <") + (s.WindowedNextStart == 0 ? "FLL SCREEN>" : "WINDOW>");
    case OptionBgmVolume: return "BGM <Volume " + Volume(s.BgmVolume);
    case OptionSeVolume: return "SE  <Volume " + Volume(s.SeVolume);
    case OptionShot1: return "SHOT1/DECIDE " + Buttons(s.PadShot1, s.KeyShot1);
    case OptionShot2: return "SHOT2/CANCEL " + Buttons(s.PadShot2, s.KeyShot2);
    case OptionBomb: return "BOMB         " + Buttons(s.PadBomb, s.KeyBomb);
    default: return "";
    }
}

void OptionLoop() {
    StartFadeOpen();
    // The screen opens on EXIT, so deciding at once leaves it without changing a setting.
    Item() = OptionExit;
    LoopFlags.OptionEnd = False16;
    RunScreenLoop(StepMenuBackground, Draw, HandleInput, LoopFlags.OptionEnd);
}

} // namespace md
