// The game loop and the stage flow.
#pragma once

namespace md {

// Replay playback: jump to the next or the previous recorded stage.
void ReplayNextStage();
void ReplayPrevStage();

} // namespace md
