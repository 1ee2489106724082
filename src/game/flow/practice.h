// A replay taken over by the player: from the frame shown on, the ship flies on the devices'
// input, and the game plays on as a live one that is never ranked. Its stage files, the replay's
// input up to the take-over and the player's after it, are kept in the replay folder's Practice
// folder (the last practice only).
#pragma once

namespace md {

// Replay playback turns into a practice game at the current frame (the take-over key's hook).
void TakeOverReplay();
// The end of a practice game: its last stage file and a header into Practice; then the game is
// a replay again for the screens, which return to the replay list.
void EndPractice();

} // namespace md
