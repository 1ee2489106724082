// The option screen's rows: where each cursor position sits and the help lines shown for it.
#pragma once

#include "platform/messages.h"

#include <cstdint>

namespace md {

enum : int32_t {
    OptionScreenMode = 0,
    OptionBgmVolume = 1,
    OptionSeVolume = 2,
    OptionShot1 = 3,
    OptionShot2 = 4,
    OptionBomb = 5,
    OptionDefault = 6,
    OptionExit = 7,
    OptionLast = OptionExit,
};

// The help of a row: a white caption at y 416 (and a second white line at y 432), then either
// the decide/cancel line or the two assignment lines in cyan. The texts are English, looked up
// in the player's language when drawn (platform::Tr).
struct OptionRow {
    int32_t Row;         // screen row index; the row's y is 16 x (Row + 4)
    const char* Caption; // white, y 416; "" none
    const char* Second;  // white, y 432; "" none
    bool AssignsButtons; // the pad and key assignment lines instead of the decide line
    const char* Decide;  // cyan, y 448; "" none
};

inline constexpr const char* OptionChangeLine = platform::Msg(" [DECIDE]: change   [CANCEL]: back");
inline constexpr const char* OptionBackLine = platform::Msg(" [DECIDE] [CANCEL]: back");

// clang-format off
inline constexpr OptionRow OptionRows[OptionLast + 1] = {
    {1,  platform::Msg("[ SCREEN MODE ]"),              platform::Msg(" The screen mode of the next start"), false, OptionChangeLine},
    {4,  platform::Msg("[ MUSIC VOLUME ]"),             "",                                                  false, OptionChangeLine},
    {5,  platform::Msg("[ SOUND EFFECT VOLUME ]"),      "",                                                  false, OptionChangeLine},
    {8,  platform::Msg("[ SHOT 1 / DECIDE BUTTON ]"),   "",                                                  true,  ""},
    {9,  platform::Msg("[ SHOT 2 / CANCEL BUTTON ]"),   "",                                                  true,  ""},
    {10, platform::Msg("[ BOMB BUTTON ]"),              "",                                                  true,  ""},
    {12, platform::Msg("[ PUT EVERY SETTING BACK TO ITS DEFAULT ]"), "",                                     false, OptionChangeLine},
    {14, "",                                            "",                                                  false, OptionBackLine},
};
// clang-format on

// The assignment lines of rows 3..5, cyan: label at x 0, instruction at x 72.
inline constexpr const char* OptionPadLabel = platform::Msg(" Joystick");
inline constexpr const char* OptionPadHelp = platform::Msg(": press one of its buttons 1 to 9");
inline constexpr const char* OptionKeyLabel = platform::Msg(" Keys");
inline constexpr const char* OptionKeyHelp = platform::Msg(": press [A-Z], [L_SHIFT] or [L_CTRL]");

// The y of an option cursor position's row.
constexpr int32_t OptionRowY(int32_t cursor) {
    return 16 * (OptionRows[cursor].Row + 4);
}

} // namespace md
