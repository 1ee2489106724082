// The movement patterns: one step of each per frame on the enemy's working copy. State(0) is the
// step unless a pattern says otherwise; Work and State hold its parameters and scratch values.
#pragma once

#include "game/objects/records.h"

namespace md {

// One step of the pattern named by ship.Pattern; a number without a pattern sets Dead.
void RunPattern(ShipRecord& ship);

// Craft that fly in, fire for a while and leave (patterns_craft.cpp).
void PatternStraight(ShipRecord& ship);  // 1
void PatternHoming(ShipRecord& ship);    // -72
void PatternRiser(ShipRecord& ship);     // -77
void PatternFountain(ShipRecord& ship);  // -78
void PatternCarousel(ShipRecord& ship);  // -79
void PatternHopper(ShipRecord& ship);    // -83
void PatternSideDrift(ShipRecord& ship); // -84
void PatternArc(ShipRecord& ship);       // -87
void PatternDiver(ShipRecord& ship);     // -91
void PatternWeaver(ShipRecord& ship);    // -93
// Craft that glide in on waves (patterns_gliders.cpp).
void PatternGlider(ShipRecord& ship);     // -80
void PatternSideHop(ShipRecord& ship);    // -81
void PatternSideGlide(ShipRecord& ship);  // -82
void PatternSinker(ShipRecord& ship);     // -85
void PatternCornerShip(ShipRecord& ship); // -88
void PatternSwerver(ShipRecord& ship);    // -89
void PatternLargeShip(ShipRecord& ship);  // -90
void PatternRadial(ShipRecord& ship);     // -92
// Chasers and the ring (patterns_chasers.cpp).
void PatternChaser(ShipRecord& ship); // -73, -74, -75
void PatternRing(ShipRecord& ship);   // -76
// Followers of a leader found by serial (followers.cpp).
void PatternPart(ShipRecord& ship);      // -1
void PatternSatellite(ShipRecord& ship); // -2
// The boss (boss.cpp).
void PatternBossBody(ShipRecord& ship);  // -71
void PatternBossArm(ShipRecord& ship);   // -3
void PatternBossWreck(ShipRecord& ship); // -94
// Death patterns (death_patterns.cpp).
void DeathSmall(ShipRecord& ship);  // -99
void DeathMedium(ShipRecord& ship); // -98
void DeathLarger(ShipRecord& ship); // -97
void DeathLarge(ShipRecord& ship);  // -96
void DeathBursts(ShipRecord& ship); // -95

} // namespace md
