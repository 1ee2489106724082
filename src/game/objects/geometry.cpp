/*
 * Supplies the angle, distance and centre calculations that movement and aiming share. Positions
 * are top-left corners, so directions between objects are taken from centres, half a width and
 * height further in. Y grows downwards, which makes 90 degrees point down.
 */
#include "game/objects/geometry.h"

#include "game/bool16.h"
#include "game/objects/pools.h"

#include <cmath>

namespace md {

float CosDeg(float degrees) {
    // The product with DegToRad is formed in float and only then widened; widening earlier would
    // give slightly different results.
    return static_cast<float>(std::cos(static_cast<double>(degrees * DegToRad)));
}
float SinDeg(float degrees) {
    return static_cast<float>(std::sin(static_cast<double>(degrees * DegToRad)));
}

float CenterX(const ShipRecord& ship) {
    return ship.X + static_cast<float>(ship.Width) / 2.0f;
}
float CenterY(const ShipRecord& ship) {
    return ship.Y + static_cast<float>(ship.Height) / 2.0f;
}
float ShotCenterX(const CharacterRecord& rec) {
    return rec.X + static_cast<float>(rec.Width) / 2.0f;
}
float ShotCenterY(const CharacterRecord& rec) {
    return rec.Y + static_cast<float>(rec.Height) / 2.0f;
}

float PlayerCenterX() {
    return Pools.MyShipList.empty() ? 0.0f : CenterX(Pools.MyShipList[0]);
}
float PlayerCenterY() {
    return Pools.MyShipList.empty() ? 0.0f : CenterY(Pools.MyShipList[0]);
}

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

float AngleTo(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    // Avoids dividing by zero when the points are in line vertically: a target straight above
    // gives about -90, one straight below about 90, and identical points give 0.
    if (dx == 0.0f) dx = 0.000001f;
    const float slope = (y2 - y1) / dx;
    double a = std::atan(static_cast<double>(slope)) / static_cast<double>(DegToRad);
    // The arctangent covers only the right half, so targets to the left are turned by half a
    // circle: dx = -1, dy = -1 has slope 1, and 45 + 180 = 225, up and left.
    if (dx < 0.0f) a += 180.0;
    return static_cast<float>(a);
}

float AngleToShip(float x, float y, const ShipRecord& ship) {
    return AngleTo(x, y, CenterX(ship), CenterY(ship));
}
float AngleToPlayer(float x, float y) {
    return AngleTo(x, y, PlayerCenterX(), PlayerCenterY());
}
float AngleFromShip(const ShipRecord& ship, float x, float y) {
    return AngleTo(CenterX(ship), CenterY(ship), x, y);
}
float AngleShipToShip(const ShipRecord& a, const ShipRecord& b) {
    return AngleTo(CenterX(a), CenterY(a), CenterX(b), CenterY(b));
}

int16_t InCircle(float x1, float y1, float x2, float y2, float r) {
    const float dx = x2 - x1, dy = y2 - y1;
    // Comparing squares avoids the root; a point at exactly distance r is outside, and a radius of
    // 0 contains nothing.
    return Bool16(r * r > dx * dx + dy * dy);
}

void PolarToXY(float angle, float length, float& dx, float& dy) {
    dx = length * CosDeg(angle);
    dy = length * SinDeg(angle);
}

void SetRect(platform::Rect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect = platform::Rect{left, top, right, bottom};
}

} // namespace md
