// Names for the rows of the character template table that the code picks by number.
#pragma once

#include <cstdint>

namespace md {

// Craft that the group designs spawn.
inline constexpr int32_t SmallCraftTemplate = 3; // 42 x 42, the leader and its satellites
inline constexpr int32_t LargeShipTemplate = 13; // 96 x 96
inline constexpr int32_t BossTemplate = 17;      // 128 x 128
inline constexpr int32_t BossLeftArmTemplate = 18;
inline constexpr int32_t BossRightArmTemplate = 19;
inline constexpr int32_t LargeShipLeftPartTemplate = 20;
inline constexpr int32_t LargeShipRightPartTemplate = 21;

// The player's shots.
inline constexpr int32_t ShipShotTemplate = 24;
inline constexpr int32_t OptionShotTemplate = 25;
inline constexpr int32_t HomingShotTemplate = 26; // homing shots of the graze and the bomb ring
inline constexpr int32_t PointBlankShotTemplate = 39;

// The item star (also the menu cursor) and the effects.
inline constexpr int32_t ItemStarTemplate = 34;
inline constexpr int32_t DebrisTemplate = 35;
inline constexpr int32_t SparkTemplate = 36; // muzzle flash, bomb spark, small cloud
inline constexpr int32_t LargeExplosionTemplate = 37;
inline constexpr int32_t SmallExplosionTemplate = 38;

// Enemy bullets: three sizes in two looks, and the needle whose frame follows its heading.
inline constexpr int32_t BulletSmall = 27;     // 12 x 12, radius 5
inline constexpr int32_t BulletMedium = 28;    // 16 x 16, radius 7
inline constexpr int32_t BulletLarge = 29;     // 20 x 20, radius 9
inline constexpr int32_t BulletSmallAlt = 30;  // 12 x 12, radius 5
inline constexpr int32_t BulletMediumAlt = 31; // 16 x 16, radius 7
inline constexpr int32_t BulletLargeAlt = 32;  // 20 x 20, radius 9
inline constexpr int32_t BulletNeedle = 33;    // 24 x 24, radius 5

} // namespace md
