#include "game/audio/sound_effects.h"

#include "game/audio/quiet_audio.h"

#include "game/objects/checks.h"
#include "game/session/settings_state.h"
#include "platform/files.h"
#include "platform/mixer/mixer.h"
#include "platform/mixer/wave_reader.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

namespace md {

SoundEffectsState SoundEffects;

// clang-format off
const std::array<const char*, kSoundEffectCount> SoundEffectFiles = {
    "Select_00.wav",   // 0  menu moves and choices, pause, end of a demo
    "Item.wav",        // 1  item collected
    "MS_Shot_00.wav",  // 2  player's shots
    "MS_Shot_01.wav",  // 3  graze
    "MS_Shot_02.wav",  // 4  bomb fired with the bomb button
    "ES_Shot_00.wav",  // 5  enemy gunfire, first kind
    "ES_Shot_01.wav",  // 6  enemy gunfire, second kind
    "MS_Blast.wav",    // 7  bomb fired on a hit; player-size explosion
    "ES_Blast_00.wav", // 8  pair A, first buffer
    "ES_Blast_00.wav", // 9  pair A, second buffer
    "ES_Blast_01.wav", // 10 pair B, first buffer
    "ES_Blast_01.wav", // 11 pair B, second buffer
    "ES_Blast_02.wav", // 12 the largest explosion
};
// clang-format on

platform::Mixer& EffectsMixer() {
    return platform::GameMixer();
}

void SetUpSoundEffects() {
    platform::Mixer& mixer = EffectsMixer();
    if (!mixer.IsOpen()) mixer.OpenDefault("moonlite-drift");
    const std::filesystem::path folder = platform::DataDir() / "Se";
    for (int id = 0; id < kSoundEffectCount; ++id) {
        const std::string name = SoundEffectFiles[static_cast<size_t>(id)];
        platform::Sound sound;
        std::string error;
        if (!platform::LoadWaveFile(folder / name, sound, error)) {
            platform::Fatal("cannot load the sound effect Data/Se/" + name + ": " + error);
        }
        int& old = SoundEffects.SoundBuffers[static_cast<size_t>(id)];
        if (old >= 0) mixer.Release(old); // a second set-up replaces the first
        old = -1;
        const int buffer = mixer.CreateBuffer(sound);
        if (buffer < 0) platform::Fatal("cannot create a sound buffer for Data/Se/" + name);
        SoundEffects.SoundBuffers[static_cast<size_t>(id)] = buffer;
    }
}

int32_t EffectPan(float x) {
    // (Int(x) - 180) * 10, kept inside the pan range for positions far off the playfield.
    const double pan = (std::floor(static_cast<double>(x)) - 180.0) * 10.0;
    if (std::isnan(pan)) return 0;
    return static_cast<int32_t>(std::clamp(pan, -10000.0, 10000.0));
}

int32_t EffectVolume(int32_t seVolume) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{seVolume} * 200 - 1000, -10000, 0));
}

void PlaySoundEffect(int32_t id, float x) {
    if (Settings.SeVolume == 0 || AudioIsQuiet()) return;
    if (!IdInTable(id, kSoundEffectCount, "sound effect")) return;
    const int buffer = SoundEffects.SoundBuffers[static_cast<size_t>(id)];
    if (buffer < 0) return;
    platform::Mixer& mixer = EffectsMixer();
    mixer.Stop(buffer);
    mixer.SetPosition(buffer, 0);
    mixer.SetPan(buffer, EffectPan(x));
    mixer.SetVolume(buffer, EffectVolume(Settings.SeVolume));
    mixer.Play(buffer, false);
}

void PlayPairedEffect(SoundPair pair, float x) {
    if (pair == SoundPair::A) {
        SoundEffects.EnemyBlastSoundToggle = (SoundEffects.EnemyBlastSoundToggle + 1) % 2;
        PlaySoundEffect(8 + SoundEffects.EnemyBlastSoundToggle, x);
    } else {
        SoundEffects.ExplosionSoundToggle = (SoundEffects.ExplosionSoundToggle + 1) % 2;
        PlaySoundEffect(10 + SoundEffects.ExplosionSoundToggle, x);
    }
}

void ReleaseSoundEffects() {
    platform::Mixer& mixer = EffectsMixer();
    for (int& buffer : SoundEffects.SoundBuffers) {
        if (buffer < 0) continue;
        mixer.Stop(buffer);
        mixer.Release(buffer);
        buffer = -1;
    }
    mixer.Close();
}

} // namespace md
