// What the menu screens read from the keyboard and the joystick in one frame.
#pragma once

#include "game/input/devices.h"

namespace md {

// The actions a menu frame can take; each screen acts on the first that applies, in its own order.
struct MenuInput {
    bool Up = false;
    bool Down = false;
    bool Sideways = false; // cursor left or right: jumps to the menu's last item
    bool Decide = false;
    bool Cancel = false;
    bool Release = false;  // the held direction was let go: the repeat starts afresh
    bool TakeOver = false; // the pause screen of a replay: the take-over key
};

// Menus whose cursor moves while a direction is held (title, stage select). Key-downs of cursor
// left/right are sideways; Space, Enter, keypad Enter and the shot-1 key decide; Escape cancels,
// and so does the shot-2 key when shot2Cancels; key-ups of cursor up/down release. Held cursor
// keys move. The pad: up or down while pushed, centred releases, a new sideways push, the shot-1
// button (and the shot-2 button when shot2Cancels) just pressed. F12 requests the quit of all loops.
MenuInput ReadHeldMenuInput(bool shot2Cancels);

// The option screen's reading before its key and button assignment: Escape cancels, cursor
// left/right go sideways, key-ups of cursor up/down release, held cursor keys and the pad's axes
// move, F12 quits. The events are returned for the assignment step.
MenuInput ReadOptionDirections(KeyEventBatch& events);

// The pause screen: key-downs and new pad pushes only, no repeat. Cursor up/down move, left/right
// go sideways, Space, Enter, keypad Enter and shot 1 decide, Escape and shot 2 cancel; the shot
// buttons of the pad decide and cancel; the replay take-over key takes over. F12 requests the quit
// of all loops.
MenuInput ReadPauseInput();

// The game-over screen: Escape, Enter, Space, keypad Enter or a shot key, or any pad button just
// pressed, decide. F12 requests the quit of all loops.
MenuInput ReadGameOverInput();

// True for Space, Enter, keypad Enter and the shot-1 key.
bool IsDecideKey(int32_t code);

// Reads the pad into Input.PadState when a joystick is used; false without one.
bool ReadMenuPad();

// The cursor of a two-item menu (0 and 1) read with ReadPauseInput: up or down switches items,
// sideways goes to item 1, each with the select sound when the cursor moves. True when the input
// was one of these moves, so the caller goes on to its choices only when false.
bool MoveTwoItemCursor(const MenuInput& in, int32_t& cursor);

} // namespace md
