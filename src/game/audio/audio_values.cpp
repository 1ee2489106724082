/*
 * Restarts the alternation of paired effects: the next ones play ids 9 and 11.
 */
#include "game/audio/audio_values.h"

#include "game/audio/sound_effects.h"

namespace md {

void ResetAudioValues() {
    SoundEffects.EnemyBlastSoundToggle = 0;
    SoundEffects.ExplosionSoundToggle = 0;
}

} // namespace md
