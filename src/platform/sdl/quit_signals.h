// SIGINT, SIGTERM and SIGHUP as a quit request, like closing the window. Caught from the first moment of
// main, before the video system starts, so that a signal sent during start-up is never lost and
// never kills the program half-way: the game ends through its shut-down with status 0.
#pragma once

namespace platform {

// Installs the handlers; the video system then leaves them in place.
void CatchQuitSignals();
// True once a quit signal arrived since the last call; cleared by the call.
bool TakeQuitSignal();

} // namespace platform
