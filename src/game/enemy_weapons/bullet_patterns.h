// The bullet patterns 38..102, one function each, grouped into files by kind of shot. Only the
// dispatcher's table calls them; the muzzle flash and the sound after a pattern are table data.
#pragma once

#include "game/enemy_weapons/enemy_weapons.h"

#include <cstdint>

namespace md {

// What a pattern reads: the firing point, A = the heading to the player from it, SH = the base
// heading (FireAngle), N = FireShotNumber, L = LapLevel and the Lap.
struct FiringPoint {
    float X = 0, Y = 0;
    float A = 0;
    float SH = 0;
    float N = 0;
    int32_t L = 0;
    int32_t Lap = 0;
};

// The outermost loop of every pattern counts with the shared PatternLoop:
//   for (int32_t& v = SharedLoop(-3); v <= 3; ++v)
inline int32_t& SharedLoop(int32_t first) {
    FireContext.PatternLoop = first;
    return FireContext.PatternLoop;
}

// A bullet from the firing point.
inline void Bullet(const FiringPoint& f, int32_t templateId, float speed, float heading) {
    CreateEnemyBullet(f.X, f.Y, templateId, speed, heading);
}
// A bullet from the firing point moved by length along angle.
void BulletFrom(const FiringPoint& f, float angle, float length, int32_t templateId, float speed,
                float heading);

// Aimed shots and fans (aimed_patterns.cpp).
void Pattern38(const FiringPoint& f);
void Pattern39(const FiringPoint& f);
void Pattern41(const FiringPoint& f);
void Pattern44(const FiringPoint& f);
void Pattern48(const FiringPoint& f);
void Pattern49(const FiringPoint& f);
void Pattern51(const FiringPoint& f);
void Pattern55(const FiringPoint& f);
void Pattern56(const FiringPoint& f);
void Pattern101(const FiringPoint& f);

// Streams along the base heading (heading_patterns.cpp).
void Pattern40(const FiringPoint& f);
void Pattern52(const FiringPoint& f);
void Pattern54(const FiringPoint& f);
void Pattern71(const FiringPoint& f);
void Pattern72(const FiringPoint& f);
void Pattern73(const FiringPoint& f);
void Pattern74(const FiringPoint& f);
void Pattern95(const FiringPoint& f);

// Twin bullets from points beside the gun (twin_patterns.cpp).
void Pattern53(const FiringPoint& f);
void Pattern68(const FiringPoint& f);
void Pattern97(const FiringPoint& f);
void Pattern98(const FiringPoint& f);
void Pattern99(const FiringPoint& f);
void Pattern100(const FiringPoint& f);

// Rings around the gun (ring_patterns.cpp).
void Pattern60(const FiringPoint& f);
void Pattern61(const FiringPoint& f);
void Pattern62(const FiringPoint& f);
void Pattern63(const FiringPoint& f);
void Pattern64(const FiringPoint& f);
void Pattern76(const FiringPoint& f);
void Pattern77(const FiringPoint& f);
void Pattern78(const FiringPoint& f);
void Pattern79(const FiringPoint& f);
void Pattern94(const FiringPoint& f);
void Pattern96(const FiringPoint& f);
void Pattern102(const FiringPoint& f);

// Orbiting clusters (orbit_patterns.cpp).
void Pattern42(const FiringPoint& f);
void Pattern43(const FiringPoint& f);
void Pattern45(const FiringPoint& f);
void Pattern50(const FiringPoint& f);
void Pattern57(const FiringPoint& f);
void Pattern67(const FiringPoint& f);

// Outlines: polygons, stars, diamonds and chevrons (outline_patterns.cpp).
void Pattern75(const FiringPoint& f);
void Pattern82(const FiringPoint& f);
void Pattern83(const FiringPoint& f);
void Pattern84(const FiringPoint& f);
void Pattern85(const FiringPoint& f);
void Pattern86(const FiringPoint& f);
void Pattern87(const FiringPoint& f);
void Pattern88(const FiringPoint& f);
void Pattern89(const FiringPoint& f);
void Pattern90(const FiringPoint& f);
void Pattern91(const FiringPoint& f);

} // namespace md

namespace md {

// Runs bullet pattern 38..102 from (x, y) with its muzzle flash and sound; any other number does
// nothing. The caller has checked the fire hold and the firing area.
void FireBulletPattern(int32_t pattern, float x, float y);

} // namespace md
