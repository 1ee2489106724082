// The two input devices as the game reads them: buffered key events, the key snapshot and the
// first joystick.
#pragma once

#include "game/session/input_state.h"
#include "platform/keyboard_buffer.h"

#include <array>
#include <cstdint>

namespace md {

// At most this many key events are taken per read; the rest wait for the next frame.
inline constexpr int KeyEventsPerRead = 8;

// One read of the keyboard buffer, oldest event first.
struct KeyEventBatch {
    std::array<platform::KeyEvent, KeyEventsPerRead> Events{};
    int Count = 0;

    const platform::KeyEvent* begin() const { return Events.data(); }
    const platform::KeyEvent* end() const { return Events.data() + Count; }
};

// Decides once whether a joystick is used: it must answer and have 4 buttons or more; more than
// 9 buttons count as 9. Resets the joystick's previous-read memory.
void SetUpInput();

// Takes up to 8 buffered key events out of the keyboard buffer.
KeyEventBatch ReadKeyEvents();
// Fills Input.KeyState.
void ReadKeyState();
// Discards every buffered key event.
void FlushKeyboardBuffer();

// True when the snapshot holds the key down; codes outside 0..255 are never held.
bool KeyHeld(int32_t code);
// True when the batch holds a key-down event of the key.
bool HasKeyDown(const KeyEventBatch& events, int32_t code);

// Reads the joystick: axis states and the edge states of buttons 1..buttons (clamped to 0..32),
// relative to the previous read. A joystick that does not answer gives all states 0 with Error
// set, and the previous-read memory is kept.
PadStateRecord ReadPad(int32_t buttons);

// The state of button number (1..32) in a reading; 0 (up) for any other number.
int32_t PadButton(const PadStateRecord& pad, int32_t number);

} // namespace md
