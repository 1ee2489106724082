// Enemy weapons: the gun step, the weapon dispatcher with its bullet patterns and burst
// emitters, bullet creation and the per-frame move of every enemy bullet.
#pragma once

#include <cstdint>

namespace md {

struct EnemyWeaponState {
    float BulletSpeedFactor = 1.0f; // 1 + 0.2 x Lap, set at each stage start
};

extern EnemyWeaponState EnemyWeapons;

// The shooting context, set before every FireEnemyWeapon call by the guns and by the burst
// emitters, and read by the patterns.
struct FireContextState {
    float FireSerial = 0;     // Serial of the firing enemy
    float FireGun = 0;        // gun slot 0..4
    float FireAngle = 0;      // base heading
    float FireShotNumber = 0; // shot within its burst, from 1; gun fire keeps the last burst's
    int32_t PatternLoop = 0;  // the patterns' shared loop counter, one step past its last value
};

extern FireContextState FireContext;

// Behaviour of an orbiting bullet; its Work holds angle, spin, radius and centre x, y.
inline constexpr int32_t Orbiting = 1;

// A bullet centred on (x, y) with the template's picture and hit radius, at speed times the lap's
// speed factor.
void CreateEnemyBullet(float x, float y, int32_t templateId, float speed, float heading);

// Counts the fire hold down, then moves every bullet: plain ones by the standard step, orbiting
// ones around their moving centre.
void UpdateEnemyBullets();

// The enemy half of the firing step: every enabled gun slot of every live enemy whose guns are
// not held fires its pattern once its period has elapsed.
void FireEnemyGuns();

// Fires weapon pattern from (x, y): patterns 1..35 register a burst emitter, always; the bullet
// patterns 38..102 fire only without a fire hold and from the upper playfield (0 <= y < 288,
// 0 <= x <= 360). Other numbers do nothing.
void FireEnemyWeapon(int32_t pattern, float x, float y);

// A burst emitter for the current FireSerial and FireGun: shots of subPattern, every interval
// frames, the heading turning by step after each.
void RegisterBurst(int32_t subPattern, float startHeading, float step, int32_t shots, int32_t interval);

} // namespace md
