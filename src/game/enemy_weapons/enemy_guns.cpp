/*
 * Steps the gun counters of the live enemies and sends each shot that falls due to the dispatcher.
 * FireContext is filled just before the dispatch, because the patterns take the firing enemy, gun
 * and base heading from there and not from arguments.
 */
#include "game/enemy_weapons/enemy_weapons.h"

#include "game/bool16.h"
#include "game/enemy_weapons/bullet_patterns.h"
#include "game/enemy_weapons/burst_emitters.h"
#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/session/player_state.h"

#include <cstddef>

namespace md {

namespace {

bool InFiringArea(float x, float y) {
    return y >= 0 && y < 288 && x >= 0 && x <= 360;
}

} // namespace

void FireEnemyWeapon(int32_t pattern, float x, float y) {
    if (pattern >= 1 && pattern <= 35) {
        RegisterEmitter(pattern, x, y);
        return;
    }
    if (Player.EnemyFireHold > 0 || !InFiringArea(x, y)) return;
    FireBulletPattern(pattern, x, y);
}

void FireEnemyGuns() {
    const int32_t n = EnemyShipCount();
    for (int32_t i = 0; i < n; ++i) {
        // Firing appends bullets, flashes and bursts only, so the enemy record stays in place.
        ShipRecord& e = Pools.EnemyShipList[static_cast<size_t>(i)];
        if (e.HitPoints <= 0 || IsTrue(e.Dead) || IsTrue(e.GunsHeld)) continue;
        const CharacterTemplate& t = Templates.CharacterTemplates[static_cast<size_t>(e.TemplateId)];
        for (size_t g = 0; g < e.GunOn.size(); ++g) {
            // A slot that is switched off keeps its counter and resumes from it.
            if (!IsTrue(e.GunOn[g])) continue;
            // The test is strict and comes before the increment: with period 10 the counter
            // restarts at 0, becomes 1 in the same pass and fires again at 11, so shots are 11
            // passes apart.
            if (e.GunPeriod[g] < e.GunCounter[g]) {
                // The counter restarts even when a fire hold or the area test then drops the shot,
                // so that shot is lost, not delayed.
                e.GunCounter[g] = 0;
                FireContext.FireSerial = static_cast<float>(e.Serial);
                FireContext.FireGun = static_cast<float>(g);
                FireContext.FireAngle = e.Heading;
                FireEnemyWeapon(e.GunPattern[g], CenterX(e) + static_cast<float>(t.GunX[g]),
                                CenterY(e) + static_cast<float>(t.GunY[g]));
            }
            e.GunCounter[g] += 1;
        }
    }
}

} // namespace md
