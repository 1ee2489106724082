/*
 * Advances each enemy ship by one step per call, through the movement pattern its number selects.
 * A ship is copied from the pool into the shared current enemy, moved there and copied back, so
 * whatever a pattern writes straight into its own pool entry is lost. Dead is only a mark here;
 * the loop takes nothing off the list.
 */
#include "game/enemies/enemies.h"

#include "game/bool16.h"
#include "game/enemies/movement_patterns.h"
#include "game/objects/motion.h"
#include "game/objects/pools.h"

#include <cstddef>

namespace md {

void RunPattern(ShipRecord& s) {
    switch (s.Pattern) {
    case 1: PatternStraight(s); return;
    case -1: PatternPart(s); return;
    case -2: PatternSatellite(s); return;
    case -3: PatternBossArm(s); return;
    case -71: PatternBossBody(s); return;
    case -72: PatternHoming(s); return;
    case -73:
    case -74:
    case -75: PatternChaser(s); return;
    case -76: PatternRing(s); return;
    case -77: PatternRiser(s); return;
    case -78: PatternFountain(s); return;
    case -79: PatternCarousel(s); return;
    case -80: PatternGlider(s); return;
    case -81: PatternSideHop(s); return;
    case -82: PatternSideGlide(s); return;
    case -83: PatternHopper(s); return;
    case -84: PatternSideDrift(s); return;
    case -85: PatternSinker(s); return;
    case -87: PatternArc(s); return;
    case -88: PatternCornerShip(s); return;
    case -89: PatternSwerver(s); return;
    case -90: PatternLargeShip(s); return;
    case -91: PatternDiver(s); return;
    case -92: PatternRadial(s); return;
    case -93: PatternWeaver(s); return;
    case -94: PatternBossWreck(s); return;
    case -95: DeathBursts(s); return;
    case -96: DeathLarge(s); return;
    case -97: DeathLarger(s); return;
    case -98: DeathMedium(s); return;
    case -99: DeathSmall(s); return;
    // Numbers without a case, such as 0 or -86, mark the ship dead on its next update, so a new
    // pattern needs its case here first.
    default: s.Dead = True16; return;
    }
}

void UpdateEnemyShips() {
    // Fixed before the loop, so ships a pattern adds wait for the next call; the list must not
    // shrink meanwhile.
    const std::size_t n = Pools.EnemyShipList.size();
    ShipRecord& e = Enemies.CurrentEnemy;
    for (std::size_t i = 0; i < n; ++i) {
        e = Pools.EnemyShipList[i];
        e.Flash = False16;
        RunPattern(e);
        if (!IsTrue(e.Dead) && !IsTrue(e.StayOffscreen) && OutsidePlayfield(e)) e.Dead = True16;
        Pools.EnemyShipList[i] = e;
    }
}

} // namespace md
