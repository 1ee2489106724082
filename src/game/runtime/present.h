// Showing the drawing surface: in a window (waiting while the window is not active), or in full
// screen (tearing the display down while the game is in the background and rebuilding it on
// return). And the loading screen.
#pragma once

namespace md {

void PresentFrame();
// "NOW LOADING..." on a cleared surface, shown at once.
void ShowLoadingScreen();

} // namespace md
