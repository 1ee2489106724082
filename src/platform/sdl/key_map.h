// SDL scancodes mapped onto the keyboard scan codes the game compares against. Keys missing here
// never reach the game.
#pragma once

#include <SDL2/SDL_scancode.h>
#include <cstdint>

namespace platform {

// One key, read in both directions: the event path looks up Code by Sdl, the key-state snapshot
// looks up Sdl by Code. Keep both columns free of duplicates. With a repeated Code the snapshot
// would see just the later row's key, though both keys would still send events; with a repeated
// Sdl, MapScancode would take the first row and MapScancodeFast the last.
struct KeyMapRow {
    // A physical key position, whatever letter the layout puts there. It also indexes
    // MapScancodeFast's table, so it must stay below SDL_NUM_SCANCODES.
    SDL_Scancode Sdl;
    // From 1 to 255, as 0 stands for no key and PumpEvents drops it. The codes above 127 are a
    // twin key's code plus 128: Up is 200 = 72 + 128, where 72 is keypad 8, so the game can tell
    // the two apart.
    uint8_t Code;
};

// clang-format off
inline constexpr KeyMapRow KeyMap[] = {
    // Main block, row by row.
    {SDL_SCANCODE_ESCAPE,        1},
    {SDL_SCANCODE_1,             2},
    {SDL_SCANCODE_2,             3},
    {SDL_SCANCODE_3,             4},
    {SDL_SCANCODE_4,             5},
    {SDL_SCANCODE_5,             6},
    {SDL_SCANCODE_6,             7},
    {SDL_SCANCODE_7,             8},
    {SDL_SCANCODE_8,             9},
    {SDL_SCANCODE_9,            10},
    {SDL_SCANCODE_0,            11},
    {SDL_SCANCODE_MINUS,        12},
    {SDL_SCANCODE_BACKSPACE,    14},
    {SDL_SCANCODE_Q,            16},
    {SDL_SCANCODE_W,            17},
    {SDL_SCANCODE_E,            18},
    {SDL_SCANCODE_R,            19},
    {SDL_SCANCODE_T,            20},
    {SDL_SCANCODE_Y,            21},
    {SDL_SCANCODE_U,            22},
    {SDL_SCANCODE_I,            23},
    {SDL_SCANCODE_O,            24},
    {SDL_SCANCODE_P,            25},
    {SDL_SCANCODE_RETURN,       28},
    {SDL_SCANCODE_LCTRL,        29},
    {SDL_SCANCODE_A,            30},
    {SDL_SCANCODE_S,            31},
    {SDL_SCANCODE_D,            32},
    {SDL_SCANCODE_F,            33},
    {SDL_SCANCODE_G,            34},
    {SDL_SCANCODE_H,            35},
    {SDL_SCANCODE_J,            36},
    {SDL_SCANCODE_K,            37},
    {SDL_SCANCODE_L,            38},
    {SDL_SCANCODE_LSHIFT,       42},
    {SDL_SCANCODE_Z,            44},
    {SDL_SCANCODE_X,            45},
    {SDL_SCANCODE_C,            46},
    {SDL_SCANCODE_V,            47},
    {SDL_SCANCODE_B,            48},
    {SDL_SCANCODE_N,            49},
    {SDL_SCANCODE_M,            50},
    {SDL_SCANCODE_COMMA,        51},
    {SDL_SCANCODE_PERIOD,       52},
    {SDL_SCANCODE_SLASH,        53},
    {SDL_SCANCODE_SPACE,        57},
    {SDL_SCANCODE_F12,          88},
    // Numeric keypad.
    {SDL_SCANCODE_KP_MULTIPLY,  55},
    {SDL_SCANCODE_KP_7,         71},
    {SDL_SCANCODE_KP_8,         72},
    {SDL_SCANCODE_KP_9,         73},
    {SDL_SCANCODE_KP_MINUS,     74},
    {SDL_SCANCODE_KP_4,         75},
    {SDL_SCANCODE_KP_5,         76},
    {SDL_SCANCODE_KP_6,         77},
    {SDL_SCANCODE_KP_PLUS,      78},
    {SDL_SCANCODE_KP_1,         79},
    {SDL_SCANCODE_KP_2,         80},
    {SDL_SCANCODE_KP_3,         81},
    {SDL_SCANCODE_KP_0,         82},
    {SDL_SCANCODE_KP_PERIOD,    83},
    {SDL_SCANCODE_KP_ENTER,    156},
    {SDL_SCANCODE_KP_DIVIDE,   181},
    // Cursor and editing keys.
    {SDL_SCANCODE_UP,          200},
    {SDL_SCANCODE_LEFT,        203},
    {SDL_SCANCODE_RIGHT,       205},
    {SDL_SCANCODE_DOWN,        208},
    {SDL_SCANCODE_INSERT,      210},
    {SDL_SCANCODE_DELETE,      211},
};
// clang-format on

// The game's scan code of an SDL scancode, 0 for a key the game does not know.
constexpr uint8_t MapScancode(SDL_Scancode sc) {
    // A linear search that needs no table and can run at compile time; SDL_SCANCODE_RETURN gives
    // 28.
    for (const KeyMapRow& row : KeyMap)
        if (row.Sdl == sc) return row.Code;
    // Reached by SDL_SCANCODE_TAB, for example, which has no row.
    return 0;
}

} // namespace platform
