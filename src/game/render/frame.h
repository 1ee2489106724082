// One in-game picture: shake, background, objects, HUD, curtain and present, and the steps the
// menu screens call one by one.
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
