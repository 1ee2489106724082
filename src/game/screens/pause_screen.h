// The pause screen over the frozen game: CONTINUE, and RETIRE (live play, asked twice) or EXIT
// (replay and demo).
#pragma once

namespace md {

// Runs the screen until PauseEnd is set; PlayEnd is set when the game is to end.
void PauseLoop();

} // namespace md
