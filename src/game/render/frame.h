// One in-game picture composed on the drawing surface: shake, background, objects, HUD and
// curtain (the caller presents it), and the steps the menu screens call one by one.
#pragma once

namespace md {

void DrawGameFrame();
// Black, the border bars and flash, the stars; advances the scroll and clears the flash.
void DrawBackground();
// Every pool in its layer order, then the player marker.
void DrawObjects();

// The order MyShipList is drawn in (indices), four entries.
struct PartDrawOrder {
    int Index[4];
};
PartDrawOrder PlayerDrawOrder();

} // namespace md
