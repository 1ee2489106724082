// Drawing one object record as a sprite cut from its sheet onto BackSurface.
#pragma once

#include "game/objects/records.h"

namespace md {

inline constexpr int32_t PlayfieldWidth = 360;
inline constexpr int32_t PlayfieldHeight = 480;

void DrawShipSprite(const ShipRecord& ship);
void DrawCharacterSprite(const CharacterRecord& rec);
// The same without the screen shake (the menu cursor).
void DrawUnshakenSprite(const CharacterRecord& rec);

} // namespace md
