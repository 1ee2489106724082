// Screen effects of the game frame: shake, flash, background scroll, the DEMO/REPLAY label blink
// and the fade curtain. The shake's offsets themselves are Display.ShakeOffset.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct ScreenEffectsState {
    int32_t ShakeCounter = 0;      // frames of shake left
    int16_t ScreenFlash = False16; // the playfield is white for one background pass
    float ScrollY = 0;             // background scroll position, 0..480
    float ScrollSpeed = 0;
    int16_t ScrollStopped = False16;
    int32_t LabelBlink = 0; // blink counter of the DEMO and REPLAY label

    int16_t FadeActive = False16;
    int32_t FadeOpening = 0; // 0 closing, 1 opening
    int32_t FadeLevel = 0;
};

extern ScreenEffectsState ScreenEffects;

// Start the fade curtain: closing covers the playfield in eight tile steps (two frames each) and
// stays closed; opening uncovers it in eight frames.
void StartFadeClose();
void StartFadeOpen();

} // namespace md
