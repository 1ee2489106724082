#include "game/enemy_weapons/enemy_weapons.h"
#include "game/enemy_weapons/shapes.h"

#include "game/objects/geometry.h"
#include "game/objects/template_ids.h"
#include "game/session/game_flow.h"

#include <cstddef>
#include <vector>

namespace md {

namespace {

struct Vec {
    float X = 0, Y = 0;
};

Vec Polar(float angle, float length) {
    Vec v;
    PolarToXY(angle, length, v.X, v.Y);
    return v;
}
Vec operator+(Vec a, Vec b) {
    return {a.X + b.X, a.Y + b.Y};
}
Vec operator*(float k, Vec a) {
    return {k * a.X, k * a.Y};
}

// Point j of an edge from a to b cut into count equal steps.
Vec EdgePoint(Vec a, Vec b, int32_t count, int32_t j) {
    const float d = AngleTo(a.X, a.Y, b.X, b.Y);
    const float s = Distance(a.X, a.Y, b.X, b.Y) / static_cast<float>(count);
    const float along = static_cast<float>(j) * s;
    return {a.X + along * CosDeg(d), a.Y + along * SinDeg(d)};
}

// A bullet from (x, y) whose velocity is the point p of a velocity-space outline.
void FireVelocity(float x, float y, int32_t templateId, Vec p) {
    CreateEnemyBullet(x, y, templateId, Distance(0, 0, p.X, p.Y), AngleTo(0, 0, p.X, p.Y));
}

// The corners of a regular polygon of the given radius around centre, the first repeated last.
std::vector<Vec> PolygonCorners(Vec centre, float radius, float heading, int32_t sides) {
    std::vector<Vec> v;
    for (int32_t i = 0; i < sides; ++i)
        v.push_back(centre +
                    Polar(heading + 360.0f * static_cast<float>(i) / static_cast<float>(sides), radius));
    v.push_back(v.front());
    return v;
}

// Bullets along the outline through corners from velocity space: perEdge per edge, j = first..last.
void FireOutline(float x, float y, int32_t templateId, const std::vector<Vec>& corners, int32_t perEdge,
                 int32_t first, int32_t last) {
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (int32_t j = first; j <= last; ++j)
            FireVelocity(x, y, templateId, EdgePoint(corners[i], corners[i + 1], perEdge, j));
}

} // namespace

void FirePolygonWall(float x, float y, float radius, float speed, float heading, int32_t sides,
                     int32_t perSide) {
    const std::vector<Vec> v = PolygonCorners({x, y}, radius, heading, sides);
    for (int32_t i = 0; i < sides; ++i)
        for (int32_t j = 0; j < perSide; ++j) {
            const Vec p = EdgePoint(v[static_cast<size_t>(i)], v[static_cast<size_t>(i) + 1], perSide, j);
            CreateEnemyBullet(p.X, p.Y, i == 0 && j == 0 ? BulletSmall : BulletSmallAlt, speed, heading);
        }
}

void FireExpandingPolygon(float x, float y, int32_t templateId, float speed, float heading, int32_t sides,
                          int32_t perSide) {
    FireOutline(x, y, templateId, PolygonCorners({}, speed, heading, sides), perSide, 0, perSide - 1);
}

void FireExpandingStar(float x, float y, int32_t templateId, float innerSpeed, float tipSpeed, float heading,
                       int32_t points, int32_t perEdge) {
    std::vector<Vec> v;
    for (int32_t k = 0; k < 2 * points; ++k)
        v.push_back(Polar(heading + static_cast<float>(k) * 180.0f / static_cast<float>(points),
                          k % 2 == 0 ? tipSpeed : innerSpeed));
    v.push_back(v.front());
    FireOutline(x, y, templateId, v, perEdge, 0, perEdge - 1);
}

void FireExpandingDiamond(float x, float y, float speed, float heading) {
    const Vec u = Polar(heading, speed);
    const Vec q0 = u, q1 = 1.1f * u + Polar(heading - 90, speed / 13), q2 = 1.4f * u,
              q3 = 1.1f * u + Polar(heading + 90, speed / 13);
    // Each edge ends on its end corner: 3, 5, 5 and 3 bullets.
    FireOutline(x, y, BulletSmall, {q0, q1}, 3, 1, 3);
    FireOutline(x, y, BulletSmall, {q1, q2}, 5, 1, 5);
    FireOutline(x, y, BulletSmall, {q2, q3}, 5, 1, 5);
    FireOutline(x, y, BulletSmall, {q3, q0}, 3, 1, 3);
}

void FireExpandingChevron(float x, float y, float speed, float heading) {
    const Vec u = Polar(heading, speed);
    const float w = speed / static_cast<float>(7 - GameFlow.LapLevel);
    const Vec w0 = u + Polar(heading - 90, w), w1 = 1.15f * u, w2 = u + Polar(heading + 90, w);
    // Both edges end on their end corner, so the tip carries two bullets.
    FireOutline(x, y, BulletMedium, {w0, w1, w2}, 3, 0, 3);
}

} // namespace md
