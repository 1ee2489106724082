// The bullet shapes the weapon patterns are built from: orbiting clusters, a flying polygon
// outline, and outlines built in velocity space that grow from the firing point.
#pragma once

#include <cstdint>

namespace md {

// Three bullets circling a moving centre at radius 4 (one draw for the spin's sense).
void FireOrbitTrio(float x, float y, float speed, float heading);
// A plain bullet with six bullets circling it at radius 12 (one draw).
void FireOrbitHex(float x, float y, float speed, float heading);
// A spinning triangle of nine and a counter-spinning ring of fifteen at radius 30 (two draws).
void FireTwinRings(float x, float y, float speed, float heading);

// A polygon of radius around (x, y) whose outline flies as a whole along heading.
void FirePolygonWall(float x, float y, float radius, float speed, float heading, int32_t sides,
                     int32_t perSide);
// A polygon outline growing from (x, y): vertex speed speed, perSide bullets per side.
void FireExpandingPolygon(float x, float y, int32_t templateId, float speed, float heading, int32_t sides,
                          int32_t perSide);
// A star outline growing from (x, y): tips at tipSpeed, inner corners at innerSpeed.
void FireExpandingStar(float x, float y, int32_t templateId, float innerSpeed, float tipSpeed, float heading,
                       int32_t points, int32_t perEdge);
// An arrowhead of 16 small bullets pointing along heading.
void FireExpandingDiamond(float x, float y, float speed, float heading);
// A chevron of 8 bullets, its tip along heading; wider on the first lap.
void FireExpandingChevron(float x, float y, float speed, float heading);

} // namespace md
