/*
 * Advances the shake, flash, scroll, label blink and curtain, leaving in ScreenEffects what the
 * next picture shows. The flash and the curtain row are copied out before their effects move on,
 * so a newly raised one is shown from its first frame.
 */
#include "game/session/screen_effects.h"

#include "game/objects/random.h"
#include "game/session/game_flow.h"

#include <cmath>

namespace md {

ScreenEffectsState ScreenEffects;

namespace {

int32_t ShakeStep(int32_t n) {
    const float r = Rnd();
    // For n = 10 and a draw of 0.9 this gives 9 - 5 = 4.
    return static_cast<int32_t>(std::nearbyint(r * static_cast<float>(n) - static_cast<float>(n) / 2));
}

} // namespace

void StartFadeClose() {
    ScreenEffects.FadeActive = True16;
    ScreenEffects.FadeOpening = 0;
    ScreenEffects.FadeLevel = 0;
}

void StartFadeOpen() {
    ScreenEffects.FadeActive = True16;
    ScreenEffects.FadeOpening = 1;
    ScreenEffects.FadeLevel = 7;
}

void StepShake() {
    ScreenEffectsState& fx = ScreenEffects;
    if (fx.ShakeCounter <= 0) return;
    fx.ShakeCounter -= 1;
    // Both draws are taken even on the last frame, when the counter is 0 and the offsets come out
    // as 0.
    fx.ShakeOffset.X = ShakeStep(fx.ShakeCounter);
    fx.ShakeOffset.Y = ShakeStep(fx.ShakeCounter);
}

void StepBackground() {
    ScreenEffectsState& fx = ScreenEffects;
    fx.FlashShown = fx.ScreenFlash;
    fx.ScreenFlash = False16;
    if (!IsTrue(fx.ScrollStopped)) fx.ScrollY -= fx.ScrollSpeed + 1;
    if (fx.ScrollY < 0) fx.ScrollY = 480;
}

void StepLabelBlink() {
    if (GameFlow.PlaybackMode > PlaybackLive) ScreenEffects.LabelBlink = (ScreenEffects.LabelBlink + 1) % 40;
}

void StepFade() {
    ScreenEffectsState& fx = ScreenEffects;
    if (!IsTrue(fx.FadeActive)) {
        fx.CurtainRow = -1;
        return;
    }
    const bool opening = fx.FadeOpening != 0;
    // Opening shows rows 7 to 0, one per frame; closing halves the level, so 0 to 15 gives rows 0,
    // 0, 1, 1 up to 7, 7.
    fx.CurtainRow = opening ? fx.FadeLevel : fx.FadeLevel / 2;
    if (opening) {
        fx.FadeLevel -= 1;
        if (fx.FadeLevel < 0) fx.FadeActive = False16;
    } else {
        fx.FadeLevel += 1;
        if (fx.FadeLevel >= 16) fx.FadeLevel = 15;
    }
}

void StepGameFrameEffects() {
    StepShake();
    StepBackground();
    StepLabelBlink();
    StepFade();
}

} // namespace md
