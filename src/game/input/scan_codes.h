// The keyboard scan codes the game compares against (the platform maps its key codes onto them).
#pragma once

#include <cstdint>

namespace md {

inline constexpr int32_t KeyEscape = 1;
inline constexpr int32_t KeyEnter = 28;
inline constexpr int32_t KeySpace = 57;
inline constexpr int32_t KeyF12 = 88;
inline constexpr int32_t KeyPadEnter = 156;
inline constexpr int32_t KeyCursorUp = 200;
inline constexpr int32_t KeyCursorLeft = 203;
inline constexpr int32_t KeyCursorRight = 205;
inline constexpr int32_t KeyCursorDown = 208;

} // namespace md
