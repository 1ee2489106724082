// The collision pass, not built yet: hits, damage, score, pick-ups, grazing and the player's death.
#pragma once

namespace md {

void UpdateCollisions();

} // namespace md
