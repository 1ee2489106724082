/*
 * Moves records, tests them against the playfield and advances the animation of all object pools.
 * The ship and character versions share templates, so both follow the same edge rule.
 */
#include "game/objects/motion.h"

#include "game/bool16.h"
#include "game/objects/animation.h"
#include "game/objects/pools.h"

#include <vector>

namespace md {

namespace {

template <typename Record> void AnimatePool(std::vector<Record>& pool) {
    for (Record& r : pool) StepAnimation(r);
}

template <typename Record> bool WhollyOutside(const Record& r) {
    // A record 32 px wide at X = -32 has its right edge at 0 and still counts as inside; it is
    // outside only beyond that.
    return r.X + static_cast<float>(r.Width) < 0 || r.X > 360 || r.Y + static_cast<float>(r.Height) < 0 ||
           r.Y > 480;
}

} // namespace

bool OutsidePlayfield(const CharacterRecord& r) {
    return WhollyOutside(r);
}
bool OutsidePlayfield(const ShipRecord& r) {
    return WhollyOutside(r);
}

void MoveStandard(CharacterRecord& r) {
    r.X += r.VX;
    r.Y += r.VY;
    // Tested after the move, so the new position decides; Dead is set here but never cleared.
    if (OutsidePlayfield(r)) r.Dead = True16;
}

void AnimateAll() {
    AnimatePool(Pools.MyShipList);
    AnimatePool(Pools.EnemyShipList);
    AnimatePool(Pools.MyWeaponList);
    AnimatePool(Pools.EnemyBulletList);
    AnimatePool(Pools.ItemList);
    AnimatePool(Pools.BlastList);
    AnimatePool(Pools.FlashList);
    AnimatePool(Pools.DebrisList);
}

} // namespace md
