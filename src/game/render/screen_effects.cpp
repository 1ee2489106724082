#include "game/render/screen_effects.h"

namespace md {

ScreenEffectsState ScreenEffects;

} // namespace md
