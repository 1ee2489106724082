// The fade curtain drawn over the playfield around screen changes: closing covers it in eight
// tile steps (two frames each) and stays closed; opening uncovers it in eight frames.
#pragma once

#include "game/session/screen_effects.h" // StartFadeClose, StartFadeOpen

namespace md {

// Draws the curtain at the row StepFade fixed for this picture.
void DrawFadeCurtain();

} // namespace md
