/*
 * Sends orbiting clusters along fixed or randomly spread headings. The shape functions draw their
 * own spin after the draws made here, so moving a draw changes every later random value of a
 * replayed stage.
 */
#include "game/enemy_weapons/bullet_patterns.h"
#include "game/enemy_weapons/shapes.h"

#include "game/objects/random.h"
#include "game/objects/template_ids.h"

namespace md {

void Pattern42(const FiringPoint& f) {
    if (f.L == 1) Bullet(f, BulletLarge, 3.5f, f.A - 20);
    FireOrbitTrio(f.X, f.Y, 4.5f, f.A);
    if (f.L == 1) Bullet(f, BulletLarge, 3.5f, f.A + 20);
}

void Pattern43(const FiringPoint& f) {
    // A draw of 0 gives A - 20, 0.5 gives A and values near 1 approach A + 20.
    const float r = Rnd();
    FireOrbitHex(f.X, f.Y, 5, f.A - 20 + 40 * r);
}

void Pattern45(const FiringPoint& f) {
    const float r = Rnd();
    FireTwinRings(f.X, f.Y, 4.5f, f.A - 20 + 40 * r);
}

void Pattern50(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-1); v <= 1; ++v) FireOrbitTrio(f.X, f.Y, 6, f.A + 25 * v);
}

void Pattern57(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-1); v <= 1; ++v) {
        const float r = Rnd();
        // The three trios centre on 50, 90 and 130, each within 20 degrees, so together they span
        // 30 to 150 without overlapping.
        FireOrbitTrio(f.X, f.Y, 5, 40 * r - 20 + 40 * v + 90);
    }
}

void Pattern67(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(0); v <= 2; ++v) {
        const float r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
        FireOrbitTrio(f.X - 16 + 32 * r1, f.Y - 16 + 32 * r2, 4 + 0.5f * f.N, f.SH - 7 + 14 * r3);
    }
}

} // namespace md
