// Centre points, distances, directions and the degree helpers shared by every kind of object.
// Angles are degrees; sine, cosine, arctangent and square root are computed in double and their
// results stored as float.
#pragma once

#include "game/objects/records.h"
#include "platform/surface.h"

#include <cstdint>

namespace md {

inline constexpr float DegToRad = 0.017453292f;

float CosDeg(float degrees);
float SinDeg(float degrees);

float CenterX(const ShipRecord& ship);
float CenterY(const ShipRecord& ship);
float ShotCenterX(const CharacterRecord& rec);
float ShotCenterY(const CharacterRecord& rec);
// Centre of record 0 of MyShipList (0 while there is no ship).
float PlayerCenterX();
float PlayerCenterY();

float Distance(float x1, float y1, float x2, float y2);
// Direction from point 1 to point 2 in degrees, between -90 and 270 (not normalised).
float AngleTo(float x1, float y1, float x2, float y2);
float AngleToShip(float x, float y, const ShipRecord& ship);
float AngleToPlayer(float x, float y);
float AngleFromShip(const ShipRecord& ship, float x, float y);
float AngleShipToShip(const ShipRecord& a, const ShipRecord& b);
// True16 when r squared exceeds the squared distance (strictly inside).
int16_t InCircle(float x1, float y1, float x2, float y2, float r);
void PolarToXY(float angle, float length, float& dx, float& dy);
void SetRect(platform::Rect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom);

} // namespace md
