/*
 * Fires bullets around the heading to the player: single shots, fans, or a random spread within 45
 * degrees of it. The loops count in the shared PatternLoop, which keeps its end value after the
 * pattern returns. In some patterns the lap level adds bullets.
 */
#include "game/enemy_weapons/bullet_patterns.h"

#include "game/objects/random.h"
#include "game/objects/template_ids.h"

namespace md {

void Pattern38(const FiringPoint& f) {
    // Fires 2L + 1 bullets: one for L = 0, three at -15, 0 and 15 degrees for L = 1.
    for (int32_t& v = SharedLoop(-f.L); v <= f.L; ++v) Bullet(f, BulletSmall, 4.5f, f.A + 15 * v);
}

void Pattern39(const FiringPoint& f) {
    Bullet(f, BulletMedium, 5, f.A);
}

void Pattern41(const FiringPoint& f) {
    Bullet(f, BulletLarge, 5, f.A);
}

void Pattern44(const FiringPoint& f) {
    Bullet(f, BulletMedium, 4, f.A);
    Bullet(f, BulletSmall, 4.2f, f.A);
}

void Pattern48(const FiringPoint& f) {
    for (int32_t& k = SharedLoop(0); k <= 2; ++k)
        for (int32_t v = -(f.L + 1); v <= f.L + 1; ++v) Bullet(f, BulletSmall, 4 + 0.3f * k, f.A + 15 * v);
}

void Pattern49(const FiringPoint& f) {
    for (int32_t& k = SharedLoop(0); k <= 2; ++k)
        for (int32_t v = -(f.L + 1); v <= f.L + 1; ++v) Bullet(f, BulletLarge, 3.5f + 0.7f * k, f.A + 20 * v);
}

void Pattern51(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-3); v <= 3; ++v) {
        Bullet(f, BulletMedium, 4.5f, f.A + 15 * v);
        Bullet(f, BulletSmall, 4.7f, f.A + 15 * v);
    }
}

void Pattern55(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-5); v <= 5; ++v) {
        Bullet(f, BulletLarge, 4.5f, f.A + 20 * v);
        Bullet(f, BulletMedium, 5, f.A + 20 * v);
    }
}

void Pattern56(const FiringPoint& f) {
    // Five groups 35 degrees apart, each of five needles 3 degrees apart, so the fan reaches 76
    // degrees to either side.
    for (int32_t& j = SharedLoop(-2); j <= 2; ++j)
        for (int32_t k = -2; k <= 2; ++k) Bullet(f, BulletNeedle, 4, f.A + 35 * j + 3 * k);
}

void Pattern101(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(0); v <= f.L + 2; ++v) {
        // Drawn ahead of the call, since C++ leaves the evaluation order of arguments open and the
        // two draws could swap.
        const float r1 = Rnd(), r2 = Rnd();
        Bullet(f, BulletMedium, 4 + 0.5f * r1, f.A - 45 + 90 * r2);
    }
}

} // namespace md
