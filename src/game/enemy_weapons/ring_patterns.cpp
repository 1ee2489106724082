/*
 * Fires rings by stepping a shared counter around the circle, each loop stopping one step short of
 * 360 where a repeat of the first direction is not wanted. Some rings start at a random angle,
 * drawn once so the spacing stays even, and others at SH. Inner loops thicken a direction by angle
 * or by speed, and the later patterns also change shape with N.
 */
#include "game/enemy_weapons/bullet_patterns.h"

#include "game/objects/random.h"
#include "game/objects/template_ids.h"

#include <cmath>

namespace md {

void Pattern60(const FiringPoint& f) {
    const float b = 360 * Rnd();
    // Eight groups 45 degrees apart, each of three bullets spread over 7 degrees.
    for (int32_t& g = SharedLoop(0); g <= 315; g += 45)
        for (int32_t k = 0; k <= 2; ++k) Bullet(f, BulletMedium, 4, b + g + 3.5f * k);
}

void Pattern61(const FiringPoint& f) {
    const float b = 360 * Rnd();
    for (int32_t& g = SharedLoop(0); g <= 342; g += 18)
        for (int32_t k = 0; k <= 1; ++k) Bullet(f, BulletLargeAlt, 5, b + g + 4 * k);
}

void Pattern62(const FiringPoint& f) {
    const float b = 360 * Rnd();
    // Twelve directions with L + 2 bullets in each, told apart by speed alone, so each direction
    // becomes a column.
    for (int32_t& g = SharedLoop(0); g <= 330; g += 30)
        for (int32_t k = 0; k <= f.L + 1; ++k) Bullet(f, BulletMedium, 4 + 0.3f * k, b + g);
}

void Pattern63(const FiringPoint& f) {
    const float b = 360 * Rnd();
    // Each step of j is faster by 1 and turned by 10 degrees, which bends the nine arms into
    // spirals. With L at 1, j ends at 4, whose 40 degree turn lines it up with the start of the
    // next arm.
    for (int32_t& g = SharedLoop(0); g <= 320; g += 40)
        for (int32_t j = 0; j <= f.L + 3; ++j)
            Bullet(f, BulletMedium, static_cast<float>(j + 3), b + g + 10 * j);
}

void Pattern64(const FiringPoint& f) {
    for (int32_t& g = SharedLoop(0); g <= 320; g += 40) Bullet(f, BulletNeedle, 4.5f, f.SH + g);
}

void Pattern76(const FiringPoint& f) {
    for (int32_t& g = SharedLoop(0); g <= 315; g += 45) Bullet(f, BulletNeedle, 4.5f, f.SH + g);
}

void Pattern77(const FiringPoint& f) {
    for (int32_t& g = SharedLoop(0); g <= 240; g += 120) {
        Bullet(f, BulletNeedle, 6, f.SH + g);
        Bullet(f, BulletNeedle, 5.5f, f.SH + g);
        // The negated SH mirrors the first two bullets: SH at 10 gives 10, 130 and 250 above, and
        // -10, 110 and 230 here.
        Bullet(f, BulletNeedle, 6, g - f.SH);
        Bullet(f, BulletNeedle, 5.5f, g - f.SH);
    }
}

void Pattern78(const FiringPoint& f) {
    // With L at 1 this makes two opposite fans of five, each 140 degrees wide.
    for (int32_t& v = SharedLoop(0); v <= f.L + 3; ++v) {
        Bullet(f, BulletLarge, 4.5f, f.SH + 35 * v);
        Bullet(f, BulletLarge, 4.5f, f.SH + 35 * v + 180);
    }
}

void Pattern79(const FiringPoint& f) {
    // Seven needles: steps of RoundEven(360 / 7) up to RoundEven(360 - 360 / 7).
    const int32_t step = static_cast<int32_t>(std::nearbyint(360.0f / 7));
    // The values are 51 and 309: the seventh needle is at 306, and the next step, 357, is past the
    // limit. The last gap is therefore 54 degrees, not 51.
    const int32_t last = static_cast<int32_t>(std::nearbyint(360 - 360.0f / 7));
    for (int32_t& g = SharedLoop(0); g <= last; g += step) Bullet(f, BulletNeedle, 6, f.SH + g);
}

void Pattern94(const FiringPoint& f) {
    for (int32_t& g = SharedLoop(0); g <= 340; g += 20) Bullet(f, BulletNeedle, 4, f.SH + g);
}

void Pattern96(const FiringPoint& f) {
    // m + 1 directions, the last repeating the first; before the fifth shot each direction is a
    // pair closing in by 2 degrees a shot.
    const int32_t m = f.Lap + 8;
    const float speed = 3.5f + 0.7f * f.N;
    for (int32_t& v = SharedLoop(0); v <= m; ++v) {
        const float h = f.SH + v * 360.0f / m;
        if (f.N >= 5) {
            Bullet(f, BulletMedium, speed, h);
        } else {
            // The half-gap is 8 degrees for N at 1 and 2 for N at 4.
            Bullet(f, BulletMedium, speed, h - 2 * (5 - f.N));
            Bullet(f, BulletMedium, speed, h + 2 * (5 - f.N));
        }
    }
}

void Pattern102(const FiringPoint& f) {
    // Shots come in fours: a single ring, then pairs opening by 2.5 degrees; every other four
    // turned by -20.
    const int32_t k = static_cast<int32_t>(std::nearbyint(f.N - 1));
    // m is the place within a group of four, so the half-gap is 0, 2.5, 5 and then 7.5 degrees.
    const int32_t m = k % 4;
    // The turn is half the 40 degree spacing, which sends this group through the gaps of the one
    // before. N at 6 gives k 5, m 1 and a turn of -20.
    const float off = (k / 4) % 2 == 1 ? -20.0f : 0.0f;
    for (int32_t& g = SharedLoop(0); g <= 320; g += 40) {
        if (m != 0) {
            Bullet(f, BulletMedium, 7, f.SH + g + off - 2.5f * m);
            Bullet(f, BulletMedium, 7, f.SH + g + off + 2.5f * m);
        } else {
            Bullet(f, BulletMedium, 7, f.SH + g + off);
        }
    }
}

} // namespace md
