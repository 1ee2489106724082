// The keys the option screen can assign to the three game buttons, and the names it shows.
#pragma once

#include "game/input/scan_codes.h"

#include <cstdint>

namespace md {

struct KeyNameRow {
    int32_t Code; // keyboard scan code
    const char* Name;
};

inline constexpr int32_t AssignableKeyCount = 28;

// clang-format off
inline constexpr KeyNameRow KeyNameTable[AssignableKeyCount] = {
    {KeyQ, "Q"}, {KeyW, "W"}, {KeyE, "E"}, {KeyR, "R"}, {KeyT, "T"},
    {KeyY, "Y"}, {KeyU, "U"}, {KeyI, "I"}, {KeyO, "O"}, {KeyP, "P"},
    {KeyLeftCtrl, "CTRL"},
    {KeyA, "A"}, {KeyS, "S"}, {KeyD, "D"}, {KeyF, "F"}, {KeyG, "G"},
    {KeyH, "H"}, {KeyJ, "J"}, {KeyK, "K"}, {KeyL, "L"},
    {KeyLeftShift, "SHIFT"},
    {KeyZ, "Z"}, {KeyX, "X"}, {KeyC, "C"}, {KeyV, "V"}, {KeyB, "B"}, {KeyN, "N"}, {KeyM, "M"},
};
// clang-format on

// The name shown for a scan code; "" for a code outside the table.
const char* KeyName(int32_t code);
// True for exactly the codes of the table.
bool IsAssignableKey(int32_t code);

} // namespace md
