/*
 * Combines the growing outlines with plain rings and fans. Where several layers belong together
 * they share one random base angle, drawn once before the loops, so the layers keep their
 * alignment whatever the draw.
 */
#include "game/enemy_weapons/bullet_patterns.h"
#include "game/enemy_weapons/shapes.h"

#include "game/objects/random.h"
#include "game/objects/template_ids.h"

namespace md {

void Pattern75(const FiringPoint& f) {
    FireExpandingChevron(f.X, f.Y, 5, f.SH);
}

void Pattern82(const FiringPoint& f) {
    const float h = 360 * Rnd();
    FireExpandingPolygon(f.X, f.Y, BulletMedium, 4.5f, h, 5, 5);
    // The same h lines this pentagon up with the first, and the higher speed makes it pull ahead
    // as a second outline.
    if (f.L == 1) FireExpandingPolygon(f.X, f.Y, BulletMedium, 4.8f, h, 5, 5);
}

void Pattern83(const FiringPoint& f) {
    FireExpandingPolygon(f.X, f.Y, BulletSmall, 4, 360 * Rnd(), 6, 5);
}

void Pattern84(const FiringPoint& f) {
    const float b = 360 * Rnd();
    for (int32_t& k = SharedLoop(0); k <= 1; ++k) {
        // Forty bullets 9 degrees apart make each ring, the second one faster by 1.
        for (int32_t a = 0; a <= 351; a += 9) Bullet(f, BulletMedium, k + 3.5f, b + a);
        // Ten spokes lead each ring with two faster bullets. For k at 1 they turn by 18, half the
        // 36 degree spacing, and fall between the first ring's spokes.
        for (int32_t g = 0; g <= 324; g += 36)
            for (int32_t z = 1; z <= 2; ++z) Bullet(f, BulletMedium, 3.5f + k + 0.33f * z, b + g + 18 * k);
    }
    // Ten sides of four bullets; the 18 degree turn puts the corners in line with the second set
    // of spokes.
    FireExpandingPolygon(f.X, f.Y, BulletMedium, 5.5f, b + 18, 10, 4);
}

void Pattern85(const FiringPoint& f) {
    // With L at 1, v runs from -2 to 2 and gives five diamonds 25 degrees apart.
    for (int32_t& v = SharedLoop(-(f.L + 1)); v <= f.L + 1; ++v)
        FireExpandingDiamond(f.X, f.Y, 4.5f, f.A + 25 * v);
}

void Pattern86(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-1); v <= 1; ++v) {
        const float r = Rnd();
        // The ranges are 50 to 60, 85 to 95 and 120 to 130, so the gaps between the diamonds never
        // close.
        FireExpandingDiamond(f.X, f.Y, 5.5f, 85 + 35 * v + 10 * r);
    }
}

void Pattern87(const FiringPoint& f) {
    const float b = 360 * Rnd();
    for (int32_t& g = SharedLoop(0); g <= 315; g += 45) FireExpandingChevron(f.X, f.Y, 4.5f, b + g);
}

void Pattern88(const FiringPoint& f) {
    const float b = 360 * Rnd();
    // Five points have ten edges, so L at 1 gives 40 bullets, four on each edge.
    FireExpandingStar(f.X, f.Y, BulletSmallAlt, 3, 4.5f, b, 5, f.L + 3);
    for (int32_t& g = SharedLoop(0); g <= 348; g += 12)
        for (int32_t k = 0; k <= 1; ++k) Bullet(f, BulletMediumAlt, 4.5f + 0.5f * k, b + g);
}

void Pattern89(const FiringPoint& f) {
    const float b = 360 * Rnd();
    FireExpandingStar(f.X, f.Y, BulletMedium, 3.5f, 5.5f, b, 4, 4);
    for (int32_t& k = SharedLoop(0); k <= 1; ++k)
        for (int32_t g = 0; g <= 348; g += 12) Bullet(f, BulletMedium, 2.5f + 0.5f * k, b + g);
}

void Pattern90(const FiringPoint& f) {
    // L + 2 squares share the heading SH, each 0.2 faster than the one before, so they spread
    // apart as they fly.
    for (int32_t& v = SharedLoop(0); v <= f.L + 1; ++v)
        FireExpandingPolygon(f.X, f.Y, BulletSmall, 5 + 0.2f * v, f.SH, 4, f.L + 3);
}

void Pattern91(const FiringPoint& f) {
    // Three sides with two bullets each make five small triangles of six bullets, which keep their
    // size in flight.
    for (int32_t& v = SharedLoop(-2); v <= 2; ++v) FirePolygonWall(f.X, f.Y, 14, 6, f.A + 20 * v, 3, 2);
}

} // namespace md
