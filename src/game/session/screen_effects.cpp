#include "game/session/screen_effects.h"

namespace md {

ScreenEffectsState ScreenEffects;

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

} // namespace md
