// The player's shots in MyWeaponList: creating one, and moving them once per frame (straight,
// homing and the one-frame point-blank shot).
#pragma once

#include <cstdint>

namespace md {

// Behaviour values of a player shot.
inline constexpr int32_t ShotStraight = 0;
inline constexpr int32_t ShotHoming = 60000;
inline constexpr int32_t ShotPointBlank = 9999999;

// A shot centred on (x, y), flying at speed along heading, with its template's hit box.
void CreatePlayerShot(float x, float y, int32_t templateId, int32_t behaviour, float speed, float heading,
                      int32_t damage);

// Moves every shot present when the pass starts; point-blank shots end here, one frame after
// they were fired; homing shots steer towards one of the oldest enemies during their first 41
// frames and cannot leave the playfield for good during their first 40.
void UpdatePlayerShots();

} // namespace md
