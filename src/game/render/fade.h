// The fade curtain drawn over the playfield around screen changes: closing covers it in eight
// tile steps (two frames each) and stays closed; opening uncovers it in eight frames.
#pragma once

namespace md {

void StartFadeClose();
void StartFadeOpen();
// Draws the curtain while a fade runs and advances it by one step.
void DrawFadeCurtain();

} // namespace md
