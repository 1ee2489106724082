// The keyboard scan codes the game compares against (the platform maps its key codes onto them):
// the one table of key codes.
#pragma once

#include <cstdint>

namespace md {

// Key events and the key snapshot are both compared against these numbers: a key-down event
// carries one as its Code, and KeyHeld looks one up in the snapshot. The numbers follow the
// position of the keys on the board, not the characters, so a code cannot be computed from a
// letter. Each value here lies within 1..255, which KeyHeld needs, since it reports codes outside
// 0..255 as never held.
inline constexpr int32_t KeyEscape = 1;
inline constexpr int32_t Key1 = 2;
inline constexpr int32_t Key2 = 3;
inline constexpr int32_t Key3 = 4;
inline constexpr int32_t Key4 = 5;
inline constexpr int32_t Key5 = 6;
inline constexpr int32_t Key6 = 7;
inline constexpr int32_t Key7 = 8;
inline constexpr int32_t Key8 = 9;
inline constexpr int32_t Key9 = 10;
// Zero follows nine as on the key row, so code minus 1 gives the digit for 1 to 9 but 10 for this
// key.
inline constexpr int32_t Key0 = 11;
inline constexpr int32_t KeyMinus = 12;
inline constexpr int32_t KeyBackspace = 14;
// Letters run in sequence only within one row of the board: Q to P is 16..25, A to L 30..38, Z to
// M 44..50.
inline constexpr int32_t KeyQ = 16;
inline constexpr int32_t KeyW = 17;
inline constexpr int32_t KeyE = 18;
inline constexpr int32_t KeyR = 19;
inline constexpr int32_t KeyT = 20;
inline constexpr int32_t KeyY = 21;
inline constexpr int32_t KeyU = 22;
inline constexpr int32_t KeyI = 23;
inline constexpr int32_t KeyO = 24;
inline constexpr int32_t KeyP = 25;
inline constexpr int32_t KeyEnter = 28;
inline constexpr int32_t KeyLeftCtrl = 29;
inline constexpr int32_t KeyA = 30;
inline constexpr int32_t KeyS = 31;
inline constexpr int32_t KeyD = 32;
inline constexpr int32_t KeyF = 33;
inline constexpr int32_t KeyG = 34;
inline constexpr int32_t KeyH = 35;
inline constexpr int32_t KeyJ = 36;
inline constexpr int32_t KeyK = 37;
inline constexpr int32_t KeyL = 38;
inline constexpr int32_t KeyLeftShift = 42;
inline constexpr int32_t KeyZ = 44;
inline constexpr int32_t KeyX = 45;
inline constexpr int32_t KeyC = 46;
inline constexpr int32_t KeyV = 47;
inline constexpr int32_t KeyB = 48;
inline constexpr int32_t KeyN = 49;
inline constexpr int32_t KeyM = 50;
inline constexpr int32_t KeyComma = 51;
inline constexpr int32_t KeyPeriod = 52;
inline constexpr int32_t KeySlash = 53;
inline constexpr int32_t KeyPadMultiply = 55;
inline constexpr int32_t KeySpace = 57;
// The keypad digits go row by row from the top, with minus and plus between the rows, so they need
// a lookup rather than arithmetic on the digit.
inline constexpr int32_t KeyPad7 = 71;
inline constexpr int32_t KeyPad8 = 72;
inline constexpr int32_t KeyPad9 = 73;
inline constexpr int32_t KeyPadMinus = 74;
inline constexpr int32_t KeyPad4 = 75;
inline constexpr int32_t KeyPad5 = 76;
inline constexpr int32_t KeyPad6 = 77;
inline constexpr int32_t KeyPadPlus = 78;
inline constexpr int32_t KeyPad1 = 79;
inline constexpr int32_t KeyPad2 = 80;
inline constexpr int32_t KeyPad3 = 81;
inline constexpr int32_t KeyPad0 = 82;
inline constexpr int32_t KeyPadPeriod = 83;
inline constexpr int32_t KeyF12 = 88;
// From here on the codes are 128 above a key listed earlier: keypad Enter is 28 + 128 = 156, and
// cursor up is keypad 8, 72 + 128 = 200. Code that stores them needs the full 0..255 range, as a
// signed byte would turn them negative.
inline constexpr int32_t KeyPadEnter = 156;
inline constexpr int32_t KeyPadDivide = 181;
inline constexpr int32_t KeyCursorUp = 200;
inline constexpr int32_t KeyCursorLeft = 203;
inline constexpr int32_t KeyCursorRight = 205;
inline constexpr int32_t KeyCursorDown = 208;
inline constexpr int32_t KeyInsert = 210;
inline constexpr int32_t KeyDelete = 211;

} // namespace md
