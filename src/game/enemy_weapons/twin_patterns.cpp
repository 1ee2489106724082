/*
 * Fires bullets whose starting points are offset from the firing point, mostly as parallel pairs.
 * BulletFrom turns a polar offset into the start position and takes the flight heading separately,
 * so two bullets can start side by side and stay the same distance apart.
 */
#include "game/enemy_weapons/bullet_patterns.h"

#include "game/objects/geometry.h"
#include "game/objects/template_ids.h"

#include <cmath>

namespace md {

namespace {

// Two bullets 16 px apart across heading h, both flying along h.
void TwinPair(const FiringPoint& f, float h) {
    // A negative length steps to the opposite side, so one offset angle serves both bullets.
    BulletFrom(f, h + 90, -8, BulletMedium, 6, h);
    BulletFrom(f, h + 90, 8, BulletMedium, 6, h);
}

} // namespace

void BulletFrom(const FiringPoint& f, float angle, float length, int32_t templateId, float speed,
                float heading) {
    float dx = 0, dy = 0;
    PolarToXY(angle, length, dx, dy);
    CreateEnemyBullet(f.X + dx, f.Y + dy, templateId, speed, heading);
}

void Pattern53(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-3); v <= 3; ++v) {
        const float h = 90 + 25 * v;
        // An offset of 16 at 30 degrees is 8 px sideways and about 14 px forward, so the pair
        // starts ahead of the firing point and 16 px apart.
        BulletFrom(f, h - 30, 16, BulletNeedle, 6.5f, h);
        BulletFrom(f, h + 30, 16, BulletNeedle, 6.5f, h);
    }
}

void Pattern68(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-2); v <= 2; ++v) {
        const float h = f.A + 25 * v;
        BulletFrom(f, h - 90, 8, BulletNeedle, 4.5f + f.N, h);
        BulletFrom(f, h + 90, 8, BulletNeedle, 4.5f + f.N, h);
    }
}

void Pattern97(const FiringPoint& f) {
    const float m = static_cast<float>(8 + 2 * f.L);
    // The counter is an integer, so step and limit are rounded. With L at 1, m is 10, the step 36
    // and the last angle 324: ten pairs.
    const int32_t step = static_cast<int32_t>(std::nearbyint(360 / m));
    const int32_t last = static_cast<int32_t>(std::nearbyint(360 - 360 / m));
    for (int32_t& g = SharedLoop(0); g <= last; g += step) TwinPair(f, f.SH + g);
}

void Pattern98(const FiringPoint& f) {
    for (int32_t& g = SharedLoop(0); g <= 324; g += 36) TwinPair(f, f.SH + g);
}

void Pattern99(const FiringPoint& f) {
    for (int32_t& v = SharedLoop(-1); v <= 1; ++v) TwinPair(f, f.SH + 45 * v);
}

void Pattern100(const FiringPoint& f) {
    // Lap + 1 needles leave from the same point, each 0.4 faster, and string out into a line.
    for (int32_t& v = SharedLoop(0); v <= f.Lap; ++v)
        BulletFrom(f, f.SH - 30, 16, BulletNeedle, 4.5f + 0.4f * v, f.SH);
    for (int32_t& v = SharedLoop(0); v <= f.Lap; ++v)
        BulletFrom(f, f.SH + 30, 16, BulletNeedle, 4.5f + 0.4f * v, f.SH);
}

} // namespace md
