/*
 * Replaces the enemy bullets with items or small explosions at their centres. The pool is cleared
 * at the end, so a caller must not keep using a reference to a bullet after the call.
 */
#include "game/blasts/cancel_bullets.h"

#include "game/blasts/blasts.h"
#include "game/items/items.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/template_ids.h"

namespace md {

namespace {
constexpr int32_t SmallExplosionDelay = 2;
} // namespace

void CancelEnemyBullets(int32_t toItems) {
    for (const CharacterRecord& bullet : Pools.EnemyBulletList) {
        const float cx = ShotCenterX(bullet), cy = ShotCenterY(bullet);
        if (toItems != 0)
            CreateItem(cx, cy);
        else
            CreateBlast(cx, cy, SmallExplosionTemplate, bullet.Speed, bullet.Heading, SmallExplosionDelay);
    }
    Pools.EnemyBulletList.clear();
}

} // namespace md
