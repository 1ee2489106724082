#include "game/session/screen_effects.h"

namespace md {

ScreenEffectsState ScreenEffects;

} // namespace md
