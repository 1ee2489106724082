/*
 * Steps the animation before drawing, so the cursor turns once for each call of DrawCursor.
 */
#include "game/render/cursor.h"

#include "game/objects/animation.h"
#include "game/render/sprites.h"

namespace md {

CursorState Cursor;

void DrawCursor(float x, float y) {
    StepAnimation(Cursor.MenuCursor);
    Cursor.MenuCursor.X = x;
    Cursor.MenuCursor.Y = y;
    DrawUnshakenSprite(Cursor.MenuCursor);
}

} // namespace md
