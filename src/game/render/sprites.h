// Drawing one object record as a sprite cut from its sheet onto BackSurface.
#pragma once

#include "platform/surface.h"

#include "game/objects/records.h"

namespace md {

inline constexpr int32_t PlayfieldWidth = 360;
inline constexpr int32_t PlayfieldHeight = 480;

// Copies a cell of a sheet to playfield position (dx, dy) (the vertical shake already added),
// clipped against the playfield; in full screen the column moves by 140 and the horizontal shake.
void DrawClippedToPlayfield(const platform::Surface& sheet, platform::Rect src, int32_t dx, int32_t dy,
                            int32_t shakeX);

void DrawShipSprite(const ShipRecord& ship);
void DrawCharacterSprite(const CharacterRecord& rec);
// The same without the screen shake (the menu cursor).
void DrawUnshakenSprite(const CharacterRecord& rec);

} // namespace md
