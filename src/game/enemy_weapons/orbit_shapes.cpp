/*
 * Builds clusters of bullets that circle a common moving centre. Each bullet is created as a plain
 * one, then switched to the orbiting step by MakeOrbit; the members stay in formation because they
 * share centre, velocity and spin and differ in starting angle.
 */
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/enemy_weapons/shapes.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/objects/template_ids.h"

#include <cmath>
#include <cstddef>

namespace md {

namespace {

// One draw: +magnitude or -magnitude.
float RandomSpin(float magnitude) {
    // A draw below 0.5 gives the positive spin, the rest the negative one.
    const float r = Rnd();
    return std::floor(r * 2) == 0 ? magnitude : -magnitude;
}

void MakeOrbit(CharacterRecord& b, float angle, float spin, float radius, float cx, float cy) {
    b.Behaviour = Orbiting;
    // The order must match the slots MoveOrbiting reads: angle, spin, radius, centre x, centre y.
    b.Work = {angle, spin, radius, cx, cy};
    b.Uncancellable = True16;
}

void FireOrbiting(float x, float y, int32_t templateId, float speed, float heading, float angle, float spin,
                  float radius) {
    CreateEnemyBullet(x, y, templateId, speed, heading);
    // back() is the bullet just appended. It sits on the centre until its first orbiting step puts
    // it on the circle.
    MakeOrbit(Pools.EnemyBulletList.back(), angle, spin, radius, x, y);
}

} // namespace

void FireOrbitTrio(float x, float y, float speed, float heading) {
    // One spin serves all three, so they stay 120 degrees apart.
    const float spin = RandomSpin(8);
    for (int32_t o = 0; o <= 240; o += 120)
        FireOrbiting(x, y, BulletMedium, speed, heading, static_cast<float>(o), spin, 4);
}

void FireOrbitHex(float x, float y, float speed, float heading) {
    CreateEnemyBullet(x, y, BulletMedium, speed, heading);
    Pools.EnemyBulletList.back().Uncancellable = True16;
    const float spin = RandomSpin(5);
    for (int32_t o = 0; o <= 300; o += 60)
        FireOrbiting(x, y, BulletSmall, speed, heading, static_cast<float>(o), spin, 12);
}

void FireTwinRings(float x, float y, float speed, float heading) {
    const float spin = RandomSpin(5);
    const float r = Rnd();
    // Remembering the old size lets the loop below touch the new triangle alone and no bullet
    // fired earlier.
    const size_t first = Pools.EnemyBulletList.size();
    FireExpandingPolygon(x, y, BulletSmall, 16, 360 * r, 3, 3);
    // The triangle's bullets circle at the distance their speed gave them, and fly together.
    for (size_t i = first; i < Pools.EnemyBulletList.size(); ++i) {
        CharacterRecord& b = Pools.EnemyBulletList[i];
        // Heading is read as the starting angle before it is overwritten below. With a speed
        // factor of 1 the corners circle at radius 16 and the two bullets between them at about
        // 9.2.
        MakeOrbit(b, b.Heading, spin, b.Speed, x, y);
        b.Heading = heading;
        b.VX = speed * CosDeg(heading);
        b.VY = speed * SinDeg(heading);
    }
    for (int32_t o = 0; o <= 336; o += 24)
        FireOrbiting(x, y, BulletMedium, speed, heading, static_cast<float>(o), -spin, 30);
}

} // namespace md
