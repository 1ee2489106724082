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

// Enemy bullets: three sizes in two looks, and the needle whose frame follows its heading.
inline constexpr int32_t BulletSmall = 27;     // 12 x 12, radius 5
inline constexpr int32_t BulletMedium = 28;    // 16 x 16, radius 7
inline constexpr int32_t BulletLarge = 29;     // 20 x 20, radius 9
inline constexpr int32_t BulletSmallAlt = 30;  // 12 x 12, radius 5
inline constexpr int32_t BulletMediumAlt = 31; // 16 x 16, radius 7
inline constexpr int32_t BulletLargeAlt = 32;  // 20 x 20, radius 9
inline constexpr int32_t BulletNeedle = 33;    // 24 x 24, radius 5

} // namespace md
