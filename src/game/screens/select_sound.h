// The click every menu move and choice plays.
#pragma once

#include "game/audio/sound_effects.h"

namespace md {

inline void PlaySelectSound() {
    PlaySoundEffect(0, 320.0f);
}

} // namespace md
