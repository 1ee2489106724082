// Screen effects that gameplay raises: shake, flash, background scroll, the DEMO/REPLAY label
// blink and the fade curtain. Each effect advances in its step, which a loop runs just before it
// draws; drawing only reads what the steps left (drawing has no effect on the game).
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct PixelOffset {
    int32_t X = 0;
    int32_t Y = 0;
};

struct ScreenEffectsState {
    int32_t ShakeCounter = 0;      // frames of shake left
    PixelOffset ShakeOffset;       // this frame's screen shake; sprites add it in full screen only
    int16_t ScreenFlash = False16; // the playfield is white for one background pass
    float ScrollY = 0;             // background scroll position, 0..480
    float ScrollSpeed = 0;
    int16_t ScrollStopped = False16;
    int32_t LabelBlink = 0; // blink counter of the DEMO and REPLAY label

    int16_t FadeActive = False16;
    int32_t FadeOpening = 0; // 0 closing, 1 opening
    int32_t FadeLevel = 0;

    // What the picture being drawn shows, fixed by the steps before they advance the effect.
    int16_t FlashShown = False16;
    int32_t CurtainRow = -1; // tile row of the fade curtain; -1 none
};

extern ScreenEffectsState ScreenEffects;

// Start the fade curtain: closing covers the playfield in eight tile steps (two frames each) and
// stays closed; opening uncovers it in eight frames.
void StartFadeClose();
void StartFadeOpen();

// While the shake runs: one frame less, and new offsets of two draws from the game generator
// (x, then y), within half the frames left. The offsets stay when it ends.
void StepShake();
// The flash is shown once and cleared; the scroll moves up by its speed plus 1 unless stopped,
// and wraps below 0 to 480.
void StepBackground();
// The DEMO/REPLAY label blinks in playback: shown 20 frames of 40.
void StepLabelBlink();
// The curtain's row for this picture, then one step on (the opening ends below row 0, the
// closing holds at 15).
void StepFade();
// The game frame's steps, in the order of the game frame: shake, background, label, fade.
void StepGameFrameEffects();

} // namespace md
