// Steps of the enemy weapons that are not built yet, named as the weapons will name them, and the
// values they own. The owner replaces this file when the real ones land.
#pragma once

#include <cstdint>

namespace md {

// Enemy weapons: enemy bullet speed, 1 + 0.2 x Lap.
struct EnemyWeaponState {
    float BulletSpeedFactor = 1.0f;
};
extern EnemyWeaponState EnemyWeapons;

// The shooting context read by the weapon patterns; the burst emitters set it before each shot.
struct FireContextState {
    float FireSerial = 0;     // Serial of the firing enemy
    float FireGun = 0;        // gun slot 0..4
    float FireAngle = 0;      // base heading
    float FireShotNumber = 0; // shot within its burst, from 1
    int32_t PatternLoop = 0;
};

extern FireContextState FireContext;

// The weapon dispatcher: fires pattern from (x, y). Not built yet: fires nothing.
void FireEnemyWeapon(int32_t pattern, float x, float y);

void UpdateEnemyBullets();
void FireEnemyGuns();

} // namespace md
