// Small helpers the movement patterns share.
#pragma once

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/records.h"

namespace md {

// Puts the ship's centre on (cx, cy).
inline void PlaceCentre(ShipRecord& ship, float cx, float cy) {
    ship.X = cx - static_cast<float>(ship.Width) / 2.0f;
    ship.Y = cy - static_cast<float>(ship.Height) / 2.0f;
}

// The ship becomes hittable and may fire.
inline void Release(ShipRecord& ship) {
    ship.GunsHeld = False16;
    ship.Intangible = False16;
}

// Heading from the ship's centre to the player's centre.
inline float AngleToPlayerShip(const ShipRecord& ship) {
    return AngleFromShip(ship, PlayerCenterX(), PlayerCenterY());
}

// The direction from the ship towards the middle column on its own height: 0 or 180.
inline float TowardsMiddle(const ShipRecord& ship) {
    return AngleFromShip(ship, 180, CenterY(ship));
}

// A 16-bit boolean as the float a Work slot keeps.
inline float AsWork(int16_t b) {
    return static_cast<float>(b);
}

} // namespace md
