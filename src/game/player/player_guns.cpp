/*
 * Turns gun counters into shots. FirePlayerGuns chooses the order of the ship and options,
 * FirePartGun tests one part's counter and notes its side, and FirePlayerWeapon creates the shots
 * of the chosen pattern. The side passes through PlayerWeapons.FiringPartSide, so it has to be set
 * before pattern 100 fires, or OptionHeading would use the side of an earlier part.
 */
#include "game/player/player_guns.h"

#include "game/audio/sound_effects.h"
#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/template_ids.h"
#include "game/player/player_ship.h"
#include "game/player/player_shots.h"
#include "game/session/player_state.h"

#include <algorithm>
#include <array>

namespace md {

PlayerWeaponState PlayerWeapons;

namespace {

constexpr int32_t ShipShotSound = 2;
constexpr int32_t LeftSide = 1;
constexpr int32_t NoFireLimit = 9999999;

struct ShotRow {
    int32_t TemplateId;
    float DY; // from the firing point
    int32_t Behaviour;
    float Speed, Heading;
    int32_t Damage;
};

// clang-format off
constexpr ShotRow ShipShots[2] = {
    // template               dy    behaviour        speed  heading  damage
    {ShipShotTemplate,        -40,  ShotStraight,    32,    270,     3 },
    {PointBlankShotTemplate,  -20,  ShotPointBlank,   0,      0,     2 },
};
constexpr ShotRow OptionShots[2] = {
    {OptionShotTemplate,      -30,  ShotStraight,    32,    270,     2 }, // heading 264 / 276 while spread
    {PointBlankShotTemplate,  -10,  ShotPointBlank,   0,      0,     1 },
};
// clang-format on

// Spread options fan their straight shot outwards.
float OptionHeading() {
    // The side also serves as the pool index, because CreatePlayerParts puts the options with
    // sides 1 and 2 at indices 1 and 2.
    const int32_t side = PlayerWeapons.FiringPartSide;
    const size_t index = static_cast<size_t>(side);
    if (index < Pools.MyShipList.size() && Pools.MyShipList[index].State[0] == OptionSwinging) return 270;
    return side == LeftSide ? 264.0f : 276.0f;
}

// The loop runs 45 times and makes 90 shots, 4 degrees apart and alternating between speeds 60 and
// 65. They use the homing template but fly straight, with damage 0.
void FireBombRing(float x, float y) {
    for (int32_t h = 0; h <= 352; h += 8) {
        CreatePlayerShot(x, y, HomingShotTemplate, ShotStraight, 60, static_cast<float>(h), 0);
        CreatePlayerShot(x, y, HomingShotTemplate, ShotStraight, 65, static_cast<float>(h + 4), 0);
    }
}

} // namespace

void FirePlayerWeapon(float x, float y, int32_t pattern) {
    if (IsTrue(Player.RespawnPending) || IsTrue(Player.GameOverPending)) return;
    if (pattern == BombRingWeapon) {
        FireBombRing(x, y);
        return;
    }
    if (pattern != ShipWeapon && pattern != OptionWeapon) return;
    for (const ShotRow& r : pattern == ShipWeapon ? ShipShots : OptionShots) {
        const float heading =
            pattern == OptionWeapon && r.Behaviour == ShotStraight ? OptionHeading() : r.Heading;
        CreatePlayerShot(x, y + r.DY, r.TemplateId, r.Behaviour, r.Speed, heading, r.Damage);
    }
    if (pattern == ShipWeapon) PlaySoundEffect(ShipShotSound, x);
}

void FirePartGun(int32_t partIndex) {
    ShipRecord& p = Pools.MyShipList[static_cast<size_t>(partIndex)];
    // The comparison is strict. With period 1 a shot resets the counter to 0 and the end of the
    // call makes it 1, so the next call does not fire and the one after it does.
    if (p.GunPeriod[0] < p.GunCounter[0] && IsTrue(p.GunOn[0])) {
        p.GunCounter[0] = 0;
        PlayerWeapons.FiringPartSide = p.Serial;
        FirePlayerWeapon(CenterX(p), CenterY(p), p.GunPattern[0]);
    }
    // FirePlayerWeapon appends to another pool, so p is still valid here.
    p.GunCounter[0] = std::min(p.GunCounter[0] + 1, NoFireLimit);
}

void FirePlayerGuns() {
    if (IsTrue(Player.RespawnPending) || IsTrue(Player.PlayerEntering)) return;
    if (Pools.MyShipList.size() < 3) return;
    const ShipRecord& option = Pools.MyShipList[1];
    std::array<int32_t, 3> order = {2, 1, 0};
    if (option.State[0] == OptionSwinging) {
        // The option's angle on its circle: Serial 1 with a swing of 24 gives 204, so the parts
        // fire in the order 2, 0, 1.
        const float a = (option.Serial == LeftSide ? 180.0f : 0.0f) + option.Work[0];
        order = a >= 180 ? std::array<int32_t, 3>{2, 0, 1} : std::array<int32_t, 3>{1, 0, 2};
    }
    for (int32_t i : order) FirePartGun(i);
}

} // namespace md
