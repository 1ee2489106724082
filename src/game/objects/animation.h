// One animation step of one record, by its AnimType: 0 loop forwards, -1 loop backwards, 1 frame
// from the heading every step, 2 frame from the heading once; any other value is a still picture.
#pragma once

#include "game/objects/records.h"

namespace md {

void StepAnimation(ShipRecord& record);
void StepAnimation(CharacterRecord& record);

} // namespace md
