// The player half of the firing step: the gun of each part and the fixed weapon patterns of the
// ship (0), the options (100) and the bomb ring (1000).
#pragma once

#include <cstdint>

namespace md {

inline constexpr int32_t ShipWeapon = 0;
inline constexpr int32_t OptionWeapon = 100;
inline constexpr int32_t BombRingWeapon = 1000;

struct PlayerWeaponState {
    int32_t FiringPartSide = 0; // Side of the part now firing; pattern 100 reads it
};

extern PlayerWeaponState PlayerWeapons;

// Creates the shots of one pattern around the firing point (x, y); nothing while a lost ship is
// pending or for an unknown pattern.
void FirePlayerWeapon(float x, float y, int32_t pattern);
// Gun slot 0 of one part of MyShipList: fires when its period has passed and it is on.
void FirePartGun(int32_t partIndex);
// The ship and both options, in the order their swing gives; nothing while a ship flies in.
void FirePlayerGuns();

} // namespace md
