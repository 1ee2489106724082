// The passes every frame of play runs over the pools whatever their kind: the standard motion
// step and the animation of every record.
#pragma once

#include "game/objects/records.h"

namespace md {

// True when the record lies wholly outside the 360 x 480 playfield (touching an edge is inside).
bool OutsidePlayfield(const CharacterRecord& record);
bool OutsidePlayfield(const ShipRecord& record);

// X += VX, Y += VY; Dead once the record lies wholly outside the playfield (touching stays).
void MoveStandard(CharacterRecord& record);

// One StepAnimation for every record of every pool, pool by pool, each from index 0 up.
void AnimateAll();

} // namespace md
