// The designs that create several enemies at once: the -73 leader with five satellites, the
// -90/2 large ship with its two parts and hit-point links, the -71 boss with its arms and the
// trigger that tells it when both arms are gone.
#pragma once

#include <cstdint>

namespace md {

// The enemy types (and variant) that CreateEnemy builds as a group; the type is also the body's
// movement pattern.
inline constexpr int32_t LeaderGroupType = -73;
inline constexpr int32_t BossGroupType = -71;
inline constexpr int32_t LargeShipGroupType = -90;
inline constexpr int32_t LargeShipGroupVariant = 2;

void CreateLeaderGroup(float x, float y, int32_t entry);
void CreateLargeShipGroup(float x, float y, int32_t entry);
void CreateBossGroup(float x, float y, int32_t entry);

} // namespace md
