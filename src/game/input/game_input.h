// The game's input step: system keys and buttons, replay controls, the frame's seven inputs
// (live from the devices and recorded, or played back from the stream) and the ship's steering.
#pragma once

#include "game/input/scan_codes.h"

namespace md {

// In replay playback and on its pause screen, this key hands the ship to the player.
inline constexpr int32_t ReplayTakeOverKey = Key5;

// One frame of play, right after CheckBossAndScroll and before every other update.
void HandleGameInput();
// The input step of a playback frame without the devices: no system keys, buttons or replay
// controls, only the stream's next byte (a replay seek).
void PlayBackFrameInput();

} // namespace md
