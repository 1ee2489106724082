// The keys the option screen can assign to the three game buttons, and the names it shows.
#pragma once

#include <cstdint>

namespace md {

struct KeyNameRow {
    int32_t Code; // keyboard scan code
    const char* Name;
};

inline constexpr int32_t AssignableKeyCount = 28;

// clang-format off
inline constexpr KeyNameRow KeyNameTable[AssignableKeyCount] = {
    {16, "Q"},    {17, "W"}, {18, "E"}, {19, "R"}, {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"},
    {29, "CTRL"},
    {30, "A"},    {31, "S"}, {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"}, {36, "J"}, {37, "K"}, {38, "L"},
    {42, "SHIFT"},
    {44, "Z"},    {45, "X"}, {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"},
};
// clang-format on

// The name shown for a scan code; "" for a code outside the table.
const char* KeyName(int32_t code);
// True for exactly the codes of the table.
bool IsAssignableKey(int32_t code);

} // namespace md
