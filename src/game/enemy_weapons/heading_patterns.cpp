/*
 * Fires bullets that start at the firing point itself and differ in heading and speed, from single
 * shots to fans and columns in which the speed steps spread the bullets out along one line.
 */
#include "game/enemy_weapons/bullet_patterns.h"

#include "game/objects/random.h"
#include "game/objects/template_ids.h"

namespace md {

void Pattern40(const FiringPoint& f) {
    Bullet(f, BulletSmall, 5.5f, f.SH);
}

void Pattern52(const FiringPoint& f) {
    // With L at 1, v runs from -3 to 3: seven needles 20 degrees apart, centred on SH.
    for (int32_t& v = SharedLoop(-(f.L + 2)); v <= f.L + 2; ++v) Bullet(f, BulletNeedle, 5, f.SH + 20 * v);
}

void Pattern54(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(0); v <= 2; ++v) {
        // The two headings mirror each other about 90: N at 1 gives 25 and 155, N at 2 gives 45
        // and 135.
        Bullet(f, BulletNeedle, 5 + 0.5f * v, 20 * f.N + 5);
        Bullet(f, BulletNeedle, 5 + 0.5f * v, 175 - 20 * f.N);
    }
}

void Pattern71(const FiringPoint& f) {
    Bullet(f, BulletSmall, 4, f.SH);
}

void Pattern72(const FiringPoint& f) {
    Bullet(f, BulletMedium, 3, f.SH);
}

void Pattern73(const FiringPoint& f) {
    Bullet(f, BulletNeedle, 4.5f, f.SH);
    Bullet(f, BulletNeedle, 4.8f, f.SH);
}

void Pattern74(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(0); v <= 4; ++v) Bullet(f, BulletLargeAlt, 5 + 0.5f * v, f.SH);
}

void Pattern95(const FiringPoint& f) {
    const float r1 = Rnd(), r2 = Rnd();
    Bullet(f, BulletNeedle, 4 + 0.2f * r1, 88 + 4 * r2);
}

} // namespace md
