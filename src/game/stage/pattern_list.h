// The pattern list's update: runs the stage script's jobs (objects/pattern_records.h holds the
// records and the list) and the hit-point links.
#pragma once

#include "game/objects/pattern_records.h"

namespace md {

// One update of every record present at the start of the pass, then the removal of the done ones.
void UpdatePatterns();
// The hit-point links, run by the collision pass between the shots' hits and the destruction step.
void UpdateLinkedPairs();

} // namespace md
