/*
 * Reads the keyboard and the joystick through the platform layer and tells new presses from held
 * ones. ReadPad compares each reading with the one before, kept in Input, so a second call within
 * a frame would turn a fresh press into a held one. SetUpInput clears that memory.
 */
#include "game/input/devices.h"

#include "platform/platform.h"

#include <algorithm>

namespace md {

namespace {

// Axis positions run 0..65535; beyond these thresholds the axis counts as pushed.
constexpr uint32_t AxisLowThreshold = 12288;
constexpr uint32_t AxisHighThreshold = 53248;

// Magnitude 1 marks a fresh push and 2 a held one: positions 10000, 10000, 30000 give -1, -2, 0.
// Swinging straight to the other side counts as fresh.
int32_t AxisState(uint32_t position, int32_t previous) {
    if (position < AxisLowThreshold) return previous >= 0 ? -1 : -2;
    if (position > AxisHighThreshold) return previous <= 0 ? 1 : 2;
    return 0;
}

} // namespace

void SetUpInput() {
    platform::Platform& p = platform::Plat();
    Input.JoystickPresent = False16;
    Input.PadButtonCount = 0;
    Input.PadState = PadStateRecord{};
    Input.PadPrevButtons = 0;
    Input.PadPrevX = Input.PadPrevY = 0;

    platform::PadRaw raw;
    if (!p.ReadJoystick(raw)) return;
    Input.JoystickPresent = True16;
    Input.PadButtonCount = p.JoystickButtonCount();
    // A pad with fewer than 4 buttons is treated as not present.
    if (Input.PadButtonCount < 4) Input.JoystickPresent = False16;
    if (Input.PadButtonCount > 9) Input.PadButtonCount = 9;
}

KeyEventBatch ReadKeyEvents() {
    KeyEventBatch batch;
    batch.Count = platform::Plat().ReadKeyEvents(batch.Events.data(), KeyEventsPerRead);
    return batch;
}

void ReadKeyState() {
    platform::Plat().ReadKeyState(Input.KeyState.data());
}

void FlushKeyboardBuffer() {
    platform::Plat().FlushKeyboardBuffer();
}

// The range is checked first, so a code outside 0..255 reads as not held.
bool KeyHeld(int32_t code) {
    return code >= 0 && code < 256 && Input.KeyState[code] != 0;
}

bool HasKeyDown(const KeyEventBatch& events, int32_t code) {
    return std::any_of(events.begin(), events.end(),
                       [code](const platform::KeyEvent& e) { return e.Down && e.Code == code; });
}

PadStateRecord ReadPad(int32_t buttons) {
    const int32_t n = std::clamp(buttons, 0, 32);
    PadStateRecord pad;
    platform::PadRaw raw;
    // A failed read leaves the previous axes and buttons alone, so the next good one is compared
    // with the last that succeeded.
    if (!platform::Plat().ReadJoystick(raw)) {
        pad.Error = PadErrorNoAnswer;
        return pad;
    }
    pad.X = Input.PadPrevX = AxisState(raw.X, Input.PadPrevX);
    pad.Y = Input.PadPrevY = AxisState(raw.Y, Input.PadPrevY);
    for (int32_t i = 0; i < n; ++i) {
        const bool now = (raw.Buttons >> i) & 1u;
        const bool before = (Input.PadPrevButtons >> i) & 1u;
        // A button read as 0, 1, 1, 0 gives up, pressed, held, released.
        pad.Button[i] =
            now ? (before ? PadButtonHeld : PadButtonPressed) : (before ? PadButtonReleased : PadButtonUp);
    }
    Input.PadPrevButtons = raw.Buttons;
    return pad;
}

// Buttons are numbered from 1; a number outside 1..32 reads as up.
int32_t PadButton(const PadStateRecord& pad, int32_t number) {
    return number >= 1 && number <= 32 ? pad.Button[number - 1] : PadButtonUp;
}

} // namespace md
