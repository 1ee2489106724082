// The menu cursor: a spinning star drawn beside the selected line of a menu.
#pragma once

#include "game/objects/records.h"

namespace md {

struct CursorState {
    CharacterRecord MenuCursor; // a copy of the item prototype (BuildItemPrototype)
};

extern CursorState Cursor;

// Advances the cursor's animation by one step and draws it at playfield position (x, y); the
// screen shake does not move it.
void DrawCursor(float x, float y);

} // namespace md
